#include "runtime/data/Xml.h"

#include "runtime/base/Text.h"

#include <algorithm>

namespace runtime {

namespace {

bool matches(std::string_view namespaceUri, std::string_view wanted)
{
    return wanted == XmlNode::ANY_NAMESPACE || namespaceUri == wanted;
}

std::string qualified(const std::string& prefix, const std::string& name)
{
    return prefix.empty() ? name : prefix + ":" + name;
}

std::string attributeMarkup(const std::string& name, std::string_view value)
{
    return " " + name + "=\"" + escapeXml(value) + "\"";
}

} // namespace

std::optional<std::string> XmlNode::declaredNamespace(std::string_view prefix) const
{
    for (const auto& [declared, uri] : _declarations) {
        if (declared == prefix)
            return uri;
    }
    return std::nullopt;
}

std::optional<std::string> XmlNode::attribute(std::string_view name, std::string_view namespaceUri) const
{
    for (const auto& attribute : _attributes) {
        if (attribute.name() == name && matches(attribute.namespaceUri(), namespaceUri))
            return attribute.value();
    }
    return std::nullopt;
}

std::string XmlNode::attributeText(std::string_view name, std::string_view namespaceUri) const
{
    return attribute(name, namespaceUri).value_or("");
}

bool XmlNode::isNamed(std::string_view name, std::string_view namespaceUri) const
{
    return isElement() && _name == name && matches(view(_namespace), namespaceUri);
}

XmlNode::Nodes XmlNode::children(std::string_view name, std::string_view namespaceUri) const
{
    Nodes found;
    for (const auto& node : _nodes) {
        if (node.isNamed(name, namespaceUri))
            found.push_back(&node);
    }
    return found;
}

const XmlNode* XmlNode::child(std::string_view name, std::string_view namespaceUri) const
{
    const auto found = std::ranges::find_if(_nodes, [&](const auto& node) { return node.isNamed(name, namespaceUri); });
    return found == _nodes.end() ? nullptr : &*found;
}

XmlNode::Nodes XmlNode::descendants(std::string_view name, std::string_view namespaceUri) const
{
    Nodes found;
    for (const auto& node : _nodes) {
        if (node.isNamed(name, namespaceUri))
            found.push_back(&node);
        std::ranges::copy(node.descendants(name, namespaceUri), std::back_inserter(found));
    }
    return found;
}

std::string XmlNode::text() const
{
    auto joined = _text;
    for (const auto& node : _nodes)
        joined += node._text;
    return std::string(trim(joined));
}

std::string XmlNode::markup() const
{
    if (isText())
        return escapeXml(_text);

    const auto tag = qualified(_prefix, _name);
    auto result = "<" + tag;
    for (const auto& [prefix, uri] : _declarations)
        result += attributeMarkup(prefix.empty() ? "xmlns" : "xmlns:" + prefix, uri);
    for (const auto& attribute : _attributes)
        result += attributeMarkup(qualified(attribute._prefix, attribute._name), attribute._value);
    if (_nodes.empty())
        return result + "/>";

    result += ">";
    for (const auto& node : _nodes)
        result += node.markup();
    return result + "</" + tag + ">";
}

std::string XmlNode::stringForm() const
{
    return std::ranges::any_of(_nodes, &XmlNode::isElement) ? markup() : text();
}

std::string escapeXml(std::string_view text)
{
    static constexpr std::string_view SPECIALS = "&<>\"'";
    static constexpr std::string_view REFERENCES[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};

    std::string result;
    for (const char c : text) {
        if (const auto index = SPECIALS.find(c); index != std::string_view::npos)
            result += REFERENCES[index];
        else
            result += c;
    }
    return result;
}

} // namespace runtime
