/*
 * Maps the field names of the playlist records to their members, which is how the player and the
 * host reach them by name. Each `fields` override returns a table that is built once, on the first
 * call, and shared by all records of that type. It holds pointers to members, not values, so a
 * single table serves every instance. A new member needs a row here to be found by name, and
 * renaming a key changes the host protocol even if the member keeps its name.
 */
#include "playback/model/Playlist.h"

namespace playback {

const runtime::FieldTable& Guidance::fields() const
{
    // A local static, so the returned reference stays valid after the call, and C++ initialises it
    // once even if threads race.
    static const runtime::FieldTable table{
        {"id", &Guidance::id},
        {"warning", &Guidance::warning},
    };
    return table;
}

const runtime::FieldTable& Link::fields() const
{
    // `width` and `height` are NaN until set, not null.
    static const runtime::FieldTable table{
        {"href", &Link::href},
        {"rel", &Link::rel},
        {"title", &Link::title},
        {"type", &Link::type},
        {"url", &Link::url},
        {"width", &Link::width},
        {"height", &Link::height},
    };
    return table;
}

const runtime::FieldTable& RelatedLink::fields() const
{
    static const runtime::FieldTable table{
        {"id", &RelatedLink::id},
        {"title", &RelatedLink::title},
        {"summary", &RelatedLink::summary},
        {"links", &RelatedLink::links},
    };
    return table;
}

const runtime::FieldTable& Masterbrand::fields() const
{
    static const runtime::FieldTable table{
        {"href", &Masterbrand::href},
        {"id", &Masterbrand::id},
        {"title", &Masterbrand::title},
    };
    return table;
}

const runtime::FieldTable& PassionSite::fields() const
{
    static const runtime::FieldTable table{
        {"href", &PassionSite::href},
        {"value", &PassionSite::value},
    };
    return table;
}

const runtime::FieldTable& Service::fields() const
{
    static const runtime::FieldTable table{
        {"href", &Service::href},
        {"id", &Service::id},
        {"value", &Service::value},
    };
    return table;
}

const runtime::FieldTable& Item::fields() const
{
    // The last four rows are records themselves, held by shared pointers that are null until set,
    // so a reader has to expect null before it goes deeper.
    static const runtime::FieldTable table{
        {"identifier", &Item::identifier},
        {"kind", &Item::kind},
        {"duration", &Item::duration},
        {"live", &Item::live},
        {"liveRewind", &Item::liveRewind},
        {"simulcast", &Item::simulcast},
        {"id", &Item::id},
        {"group", &Item::group},
        {"title", &Item::title},
        {"summary", &Item::summary},
        {"alternateID", &Item::alternateID},
        {"availabilityClass", &Item::availabilityClass},
        {"broadcast", &Item::broadcast},
        {"embedRights", &Item::embedRights},
        {"publisher", &Item::publisher},
        {"guidance", &Item::guidance},
        {"masterbrand", &Item::masterbrand},
        {"passionSite", &Item::passionSite},
        {"service", &Item::service},
    };
    return table;
}

const runtime::FieldTable& Playlist::fields() const
{
    // `LONGEST_TITLE` is a constant of the class, not a field of a record, and has no row.
    static const runtime::FieldTable table{
        {"title", &Playlist::title},
        {"summary", &Playlist::summary},
        {"holdingImageURL", &Playlist::holdingImageURL},
        {"embedRights", &Playlist::embedRights},
        {"items", &Playlist::items},
        {"noItems", &Playlist::noItems},
        {"masterbrand", &Playlist::masterbrand},
        {"id", &Playlist::id},
        {"url", &Playlist::url},
        {"updated", &Playlist::updated},
        {"alternateHref", &Playlist::alternateHref},
        {"links", &Playlist::links},
        {"relatedlinks", &Playlist::relatedlinks},
        {"configSettings", &Playlist::configSettings},
    };
    return table;
}

} // namespace playback
