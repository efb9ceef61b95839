/*
 * Turns the XML answers of media selection into suppliers with their connections, a captions URL
 * and the expiries, and reads the token from a token-issuing answer. `parseMedia` hands the
 * connections of the media elements to a collector, which finds or creates the supplier by name
 * and then reads the connection into it. The expiries are gathered last, from the finished
 * suppliers. The collector lives for one call, so nothing carries over between documents.
 */
#include "playback/playlist/MediaParser.h"

#include "playback/model/MediaFormats.h"
#include "runtime/app/Deployment.h"
#include "runtime/data/Xml.h"

#include <map>

namespace playback {

namespace {

using runtime::XmlNode;

// Pairs an attribute with the member that it fills, so that a new text attribute needs just a row
// in a table.
struct TextAttribute {
    std::string_view name;
    std::string SupplierConnection::* field;
};

// Read from the media element, so all its connections get the same values.
constexpr TextAttribute MEDIA_TEXTS[] = {
    {"encoding", &SupplierConnection::encoding},
    {"type", &SupplierConnection::type},
    {"expires", &SupplierConnection::expires},
};

constexpr TextAttribute CONNECTION_TEXTS[] = {
    {"kind", &SupplierConnection::kind},
    {"server", &SupplierConnection::server},
    {"identifier", &SupplierConnection::identifier},
    {"application", &SupplierConnection::application},
    {"href", &SupplierConnection::href},
    {"token", &SupplierConnection::token},
    {"authString", &SupplierConnection::authString},
    {"authExpires", &SupplierConnection::authExpires},
    {"companionType", &SupplierConnection::companionType},
    {"companionSize", &SupplierConnection::companionSize},
    {"companionId", &SupplierConnection::companionId},
};

double numberOf(const XmlNode& element, std::string_view name)
{
    const auto text = element.attribute(name);
    return text ? runtime::parseNumber(*text) : runtime::NaN;
}

std::string protocolOf(const XmlNode& connection)
{
    return connection.attribute("protocol").value_or(std::string(ConnectionTypes::RTMP));
}

// Tries the supplier attribute, then the kind, then goes by the protocol. With none of the three
// given, the protocol defaults to "rtmp" and the name is "akamai"; with just the protocol "http"
// it is "generic".
std::string supplierNameOf(const XmlNode& connection)
{
    auto name = connection.attribute("supplier");
    if (!name)
        name = connection.attribute("kind");
    if (!name)
        return std::string(protocolOf(connection) == ConnectionTypes::RTMP ? ConnectionTypes::AKAMAI : "generic");

    // "akamai_hds" becomes "akamai", so that these streams join the network's other connections
    // under one supplier. Names of other networks keep the suffix.
    for (const auto network : {ConnectionTypes::AKAMAI, ConnectionTypes::LIMELIGHT}) {
        if (*name == std::string(network).append(SupplierData::HDS_SUFFIX))
            return std::string(network);
    }
    return *name;
}

// Must run after the attribute texts are read, since it fills `application` and `authString` where
// they are still empty. The order inside matters too: the protocol decides the usual format, and
// the format helps to decide whether the connection is progressive.
void fillDerivedValues(SupplierConnection& connection, const XmlNode& element, const SupplierData& supplier)
{
    connection.protocol = protocolOf(element);
    const auto usualFormat =
        connection.protocol == ConnectionTypes::RTMP ? TransferFormat::RTMP : TransferFormat::PLAIN;
    connection.transferFormat = element.attribute("transferFormat").value_or(std::string(usualFormat));
    // A connection with protocol "http" and no format is "plain" and so progressive; one with
    // "hds" is progressive only if its supplier is named "http".
    connection.isProgressive =
        supplier.supplier == ConnectionTypes::HTTP || connection.transferFormat == TransferFormat::PLAIN;
    // This is the duration of the media element that first named the supplier, which may not be
    // the one this connection stands in.
    connection.duration = supplier.duration;
    if (connection.application.empty())
        connection.application = ConnectionTypes::ON_DEMAND;
    if (connection.authString.empty())
        connection.authString = connection.token;
}

std::shared_ptr<SupplierConnection> readConnection(
    const XmlNode& element, const XmlNode& media, const SupplierData& supplier)
{
    auto connection = std::make_shared<SupplierConnection>();
    for (const auto& [name, field] : MEDIA_TEXTS)
        (*connection).*field = media.attributeText(name);
    connection->bitrate = numberOf(media, "bitrate");
    connection->width = numberOf(media, "width");
    connection->height = numberOf(media, "height");

    for (const auto& [name, field] : CONNECTION_TEXTS)
        (*connection).*field = element.attributeText(name);
    connection->authExpiresOffset = numberOf(element, "authExpiresOffset");
    connection->priority = runtime::toInt32(numberOf(element, "priority"));
    connection->dpw = runtime::toUint32(numberOf(element, "dpw"));
    connection->setTokenIssuer(element.attributeText("tokenIssuer"));

    fillDerivedValues(*connection, element, supplier);
    return connection;
}

/// Gathers connections under their suppliers, which keep the order in which they first appear.
class SupplierCollector {
public:
    void add(const XmlNode& connection, const XmlNode& media)
    {
        const auto name = supplierNameOf(connection);
        // A new name yields a null pointer, which the block below fills. The map and the list then
        // share one supplier: the map finds it, the list keeps the order.
        auto& supplier = _byName[name];
        if (!supplier) {
            supplier = _suppliers.emplace_back(std::make_shared<SupplierData>());
            supplier->supplier = name;
            supplier->service = media.attributeText("service");
            supplier->kind = media.attributeText("kind");
            supplier->duration = numberOf(media, "duration");
        }
        // The supplier must be complete by now, as its name and duration go into the connection.
        supplier->supplierConnections.push_back(readConnection(connection, media, *supplier));
    }

    const SupplierList& suppliers() const { return _suppliers; }

private:
    SupplierList _suppliers;
    std::map<std::string, std::shared_ptr<SupplierData>> _byName;
};

// A sole connection is taken whatever its protocol, if it has an href. Among several the protocol
// must match, and the last match wins; without one, `url` stays as it was.
void readCaptionsUrl(const XmlNode::Nodes& connections, std::string_view protocol, std::string& url)
{
    for (const auto* connection : connections) {
        const auto href = connection->attributeText("href");
        if (connections.size() == 1 ? !href.empty() : connection->attributeText("protocol") == protocol)
            url = href;
    }
}

// The lists do not run in parallel: a connection adds just the values it has, so equal indexes may
// belong to different connections. Without any offset the dates are dropped too, and there is no
// result.
std::optional<ReAuthExpiryData> collectExpiries(const SupplierList& suppliers)
{
    ReAuthExpiryData data;
    for (const auto& supplier : suppliers) {
        for (const auto& connection : supplier->supplierConnections) {
            if (!connection->expires.empty())
                data.expiresArray.push_back(connection->expires);
            if (!connection->authExpires.empty())
                data.authExpiresArray.push_back(connection->authExpires);
            if (connection->hasAuthExpiresOffset())
                data.authExpiresOffsetArray.push_back(connection->authExpiresOffset);
        }
    }
    return data.authExpiresOffsetArray.empty() ? std::nullopt : std::optional(std::move(data));
}

} // namespace

std::string mediaSelectionNamespace()
{
    return "http://" + runtime::Deployment::current().text("mediaSelection.namespaceHost") + "/2008/mp/mediaselection";
}

MediaParserResult MediaParser::parseMedia(const XmlNode& document)
{
    const auto namespaceUri = document.defaultNamespace();
    MediaParserResult result;
    SupplierCollector collector;
    for (const auto* media : document.children("media", namespaceUri)) {
        auto connections = media->children("connection", namespaceUri);
        // Captions give no supplier, so they are dealt with before the collector sees them.
        if (media->attributeText("service") == "captions") {
            readCaptionsUrl(connections, _protocol, result.captionsUrl);
            continue;
        }
        // A playlist may quote its connections in the service's own namespace.
        if (connections.empty())
            connections = media->children("connection", mediaSelectionNamespace());
        for (const auto* connection : connections)
            collector.add(*connection, *media);
    }
    result.mediaArray = collector.suppliers();
    result.reAuthExpiryData = collectExpiries(result.mediaArray);
    return result;
}

MediaParserResult TobrinParser::parseMedia(const XmlNode& document)
{
    // A missing token element gives an empty text, and the other members keep their defaults.
    const auto* token = document.child("token");
    return {.tobrinAuthString = token ? token->text() : ""};
}

} // namespace playback
