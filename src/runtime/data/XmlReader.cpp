#include "runtime/base/Text.h"
#include "runtime/data/Xml.h"

#include <pugixml.hpp>

#include <map>
#include <set>

namespace runtime {

namespace {

constexpr int MAX_DEPTH = 128;
constexpr std::string_view XML_NAMESPACE = "http://www.w3.org/XML/1998/namespace";
// A fragment keeps what lies outside the root, so that it can be judged here.
constexpr auto PARSE_OPTIONS = pugi::parse_default | pugi::parse_fragment | pugi::parse_ws_pcdata;

struct Malformed {};

/// The prefix, which may be empty, and the local name.
std::pair<std::string, std::string> splitName(std::string_view name)
{
    const auto parts = split(name, ":");
    if (parts.size() > 2 || parts.front().empty() || parts.back().empty())
        throw Malformed();
    return {parts.size() == 2 ? parts.front() : "", parts.back()};
}

} // namespace

/// Turns pugixml's tree into ours, and makes the checks of well-formedness that pugixml leaves out.
class XmlReader {
public:
    XmlNode readDocument(const pugi::xml_document& document)
    {
        auto nodes = readContent(document, 0);
        if (nodes.size() > 1)
            throw Malformed();
        return nodes.empty() ? XmlNode() : std::move(nodes.front());
    }

private:
    using Uri = XmlNode::Uri;

    std::vector<XmlNode> readContent(pugi::xml_node parent, int depth)
    {
        std::vector<XmlNode> nodes;
        std::string text;
        const auto endText = [&] {
            if (!trim(text).empty())
                nodes.emplace_back()._text = text;
            text.clear();
        };
        for (const auto child : parent.children()) {
            if (child.type() == pugi::node_element) {
                endText();
                nodes.push_back(readElement(child, depth + 1));
            } else {
                text += child.value();
            }
        }
        endText();
        return nodes;
    }

    XmlNode readElement(pugi::xml_node source, int depth)
    {
        if (depth > MAX_DEPTH)
            throw Malformed();

        XmlNode element;
        readAttributes(source, element);
        for (const auto& [prefix, uri] : element._declarations)
            _scopes[prefix].push_back(std::make_shared<const std::string>(uri));

        std::tie(element._prefix, element._name) = splitName(source.name());
        element._namespace = namespaceOf(element._prefix);
        element._defaultNamespace = namespaceOf("");
        for (auto& attribute : element._attributes) {
            if (!attribute._prefix.empty())
                attribute._namespace = namespaceOf(attribute._prefix);
        }
        element._nodes = readContent(source, depth);

        for (const auto& [prefix, uri] : element._declarations)
            _scopes[prefix].pop_back();
        return element;
    }

    static void readAttributes(pugi::xml_node source, XmlNode& element)
    {
        std::set<std::string_view> seen;
        for (const auto entry : source.attributes()) {
            if (!seen.insert(entry.name()).second)
                throw Malformed();
            auto [prefix, name] = splitName(entry.name());
            if (prefix == "xmlns" || (prefix.empty() && name == "xmlns")) {
                element._declarations.emplace_back(prefix.empty() ? "" : name, entry.value());
                continue;
            }
            auto& attribute = element._attributes.emplace_back();
            attribute._prefix = std::move(prefix);
            attribute._name = std::move(name);
            attribute._value = entry.value();
        }
    }

    Uri namespaceOf(const std::string& prefix)
    {
        const auto& bindings = _scopes[prefix];
        if (bindings.empty())
            throw Malformed();
        return bindings.back();
    }

    /// For each prefix, its bindings from the root inward.
    std::map<std::string, std::vector<Uri>> _scopes{
        {"", {Uri()}}, {"xml", {std::make_shared<const std::string>(XML_NAMESPACE)}}};
};

std::optional<XmlNode> parseXml(std::string_view body)
{
    pugi::xml_document document;
    if (!document.load_buffer(body.data(), body.size(), PARSE_OPTIONS))
        return std::nullopt;
    try {
        return XmlReader().readDocument(document);
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

} // namespace runtime
