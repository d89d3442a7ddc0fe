#pragma once
// Types and address routines of the web page fetcher (TFileFetcher) and of its page parse.
#include <QString>

#include <initializer_list>

// A set of members of a small enumeration, one bit per member (the bit number is the member's position).
template <typename Enum, int Count>
class TEnumSet
{
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<Enum> members)
    {
        for (const Enum member : members)
            m_bits |= bit(member);
    }
    static constexpr TEnumSet All()
    {
        TEnumSet all;
        all.m_bits = (1u << Count) - 1;
        return all;
    }
    constexpr bool Contains(Enum member) const { return m_bits & bit(member); }
    constexpr TEnumSet Without(Enum member) const
    {
        TEnumSet rest = *this;
        rest.m_bits &= ~bit(member);
        return rest;
    }
    constexpr quint32 Bits() const { return m_bits; }
    friend constexpr bool operator==(TEnumSet, TEnumSet) = default;

private:
    static constexpr quint32 bit(Enum member) { return 1u << unsigned(member); }
    quint32 m_bits = 0;
};

// Major part of a reply's content type.
enum TMimeType {
    mimeUnknown,
    mimeApplication,
    mimeAudio,
    mimeImage,
    mimeMessage,
    mimeModel,
    mimeMultipart,
    mimeText,
    mimeVideo,
};
using TDownloadFileTypes = TEnumSet<TMimeType, mimeVideo + 1>;

// The tag attributes whose values count as links; the bit of each is its position in this list.
enum TLinkType {
    ltA_href,
    ltAPPLET_code,
    ltAREA_href,
    ltBGSOUND_src,
    ltBODY_background,
    ltFRAME_src,
    ltIFRAME_src,
    ltINPUT_src,
    ltIMG_src,
    ltLINK_href,
    ltOBJECT_data,
    ltSCRIPT_src,
    ltTABLE_background,
    ltTD_background,
    ltTH_background,
};
constexpr int LinkTypeCount = 15;

using TLinkTypes = TEnumSet<TLinkType, LinkTypeCount>;

namespace FetcherTypes {

// Tag and attribute names of a link type, lower case: {"a", "href"}.
struct TagAttribute {
    const char *Tag;
    const char *Attribute;
};
TagAttribute LinkTypeTag(TLinkType type);

// The part of a content type before its first ";" (the parameters), as written.
QString ContentTypeWithoutParameters(const QString &contentType);
// The major part of a content type, lower-cased, before "/": mimeUnknown without "/" or for a
// name not in the list.
TMimeType MimeTypeOf(const QString &contentType);

// Reason text of an HTTP status code; "Unknown Error" for a code without one.
QString HttpStatusText(int code);

// True when the host parts of the two addresses are equal, letter case ignored.
bool IsSameHost(const QString &url1, const QString &url2);
// True when the two addresses lie on one web site: the same scheme, host (letter case ignored)
// and port (a missing port being the scheme's own). Another port of a host is another server.
bool IsSameSite(const QString &url1, const QString &url2);
// The path part of an address ("/a/b.html"); empty when it has none.
QString GetUrlPath(const QString &url);
// The address rebuilt without its query and fragment.
QString NormalizeUrl(const QString &url);

// Masks of files that are never pages: their replies are not parsed and links to them are not followed.
extern const QString BinaryFileMasks;
// The same, with help files as well: links to these are not followed.
extern const QString NotFollowedFileMasks;

} // namespace FetcherTypes
