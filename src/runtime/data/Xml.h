#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

/// An element or a run of text, with everything below it. Names are local names, and a namespace is its
/// URI, the empty text being "no namespace". Comments and text that is only white space are left out;
/// CDATA is text. The pointers that lookups give last as long as the node that gave them.
class XmlNode {
public:
    class Attribute;
    using Nodes = std::vector<const XmlNode*>;

    /// Matches every namespace in a lookup.
    static constexpr std::string_view ANY_NAMESPACE = "*";

    bool isElement() const { return !_name.empty(); }
    bool isText() const { return _name.empty(); }
    /// Empty for text.
    const std::string& name() const { return _name; }
    std::string_view namespaceUri() const { return view(_namespace); }
    /// The namespace of the names without a prefix at this element, wherever it was declared.
    std::string_view defaultNamespace() const { return view(_defaultNamespace); }
    /// What this very element binds the prefix to.
    std::optional<std::string> declaredNamespace(std::string_view prefix) const;

    /// Nothing when it is absent, which differs from empty.
    std::optional<std::string> attribute(std::string_view name, std::string_view namespaceUri = {}) const;
    /// The empty text when it is absent.
    std::string attributeText(std::string_view name, std::string_view namespaceUri = {}) const;
    /// Namespace declarations are not among them.
    const std::vector<Attribute>& attributes() const { return _attributes; }

    /// Elements and texts, in document order.
    const std::vector<XmlNode>& nodes() const { return _nodes; }
    Nodes children(std::string_view name, std::string_view namespaceUri = {}) const;
    /// The first of `children`, or null.
    const XmlNode* child(std::string_view name, std::string_view namespaceUri = {}) const;
    /// At any depth below this node, in document order.
    Nodes descendants(std::string_view name, std::string_view namespaceUri = {}) const;

    /// A text node's text, or an element's own texts joined, without white space at either end.
    std::string text() const;
    /// The node written out as XML.
    std::string markup() const;
    /// `markup` when it holds elements, else `text`.
    std::string stringForm() const;

private:
    friend class XmlReader;
    /// Shared, or one long URI on many elements would cost its length for each.
    using Uri = std::shared_ptr<const std::string>;

    static std::string_view view(const Uri& uri) { return uri ? std::string_view(*uri) : std::string_view(); }
    bool isNamed(std::string_view name, std::string_view namespaceUri) const;

    std::string _prefix;
    std::string _name;
    Uri _namespace;
    Uri _defaultNamespace;
    std::vector<std::pair<std::string, std::string>> _declarations;
    std::vector<Attribute> _attributes;
    std::vector<XmlNode> _nodes;
    std::string _text;
};

class XmlNode::Attribute {
public:
    const std::string& name() const { return _name; }
    std::string_view namespaceUri() const { return view(_namespace); }
    const std::string& value() const { return _value; }

private:
    friend class XmlNode;
    friend class XmlReader;

    std::string _prefix;
    std::string _name;
    Uri _namespace;
    std::string _value;
};

/// The root element; a text node for a body without markup, an empty one included; nothing when the body
/// is malformed or nested too deeply. Entities that a document defines are never expanded.
std::optional<XmlNode> parseXml(std::string_view body);

/// With the five special characters as entity references, for text and for attribute values.
std::string escapeXml(std::string_view text);

} // namespace runtime
