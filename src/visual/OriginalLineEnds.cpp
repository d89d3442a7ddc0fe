#include "visual/OriginalLineEnds.h"

#include <algorithm>
#include <vector>

namespace {

// A line end of the bytes: where it starts, its length (2 for CR LF) and where its break stands
// in the text with every line end as one character.
struct LineEndAt {
    qsizetype at = 0;
    qsizetype length = 1;
    qsizetype normalAt = 0;
};

// The line ends of Bytes, and its text with each line end as one LF.
std::vector<LineEndAt> lineEndsOf(QByteArrayView bytes, QByteArray &normal)
{
    std::vector<LineEndAt> ends;
    normal.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            normal += c;
            continue;
        }
        const qsizetype length = c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
        ends.push_back({i, length, normal.size()});
        normal += '\n';
        i += length - 1;
    }
    return ends;
}

QByteArrayView lineEndBytes(QByteArrayView bytes, const LineEndAt &end)
{
    return bytes.sliced(end.at, end.length);
}

} // namespace

std::pair<qsizetype, qsizetype> SameEnds(QByteArrayView was, QByteArrayView now)
{
    const qsizetype shorter = std::min(was.size(), now.size());
    qsizetype prefix = 0;
    while (prefix < shorter && was[prefix] == now[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && was[was.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    return {prefix, suffix};
}

QByteArray WithOriginalLineEnds(const QByteArray &rebuilt, QByteArrayView original)
{
    QByteArray was;
    QByteArray now;
    const std::vector<LineEndAt> wasEnds = lineEndsOf(original, was);
    const std::vector<LineEndAt> nowEnds = lineEndsOf(rebuilt, now);
    if (wasEnds.empty() || nowEnds.empty())
        return rebuilt;
    // One and the same line end in both: nothing to mend (the usual case).
    const QByteArrayView first = lineEndBytes(original, wasEnds.front());
    const auto sameAsFirst = [&](QByteArrayView bytes, const std::vector<LineEndAt> &ends) {
        return std::all_of(ends.begin(), ends.end(), [&](const LineEndAt &end) { return lineEndBytes(bytes, end) == first; });
    };
    if (sameAsFirst(original, wasEnds) && sameAsFirst(rebuilt, nowEnds))
        return rebuilt;

    const auto [prefix, suffix] = SameEnds(was, now);

    const auto countBefore = [](const std::vector<LineEndAt> &ends, qsizetype normalAt) {
        return qsizetype(std::partition_point(ends.begin(), ends.end(),
                                              [normalAt](const LineEndAt &end) { return end.normalAt < normalAt; })
                         - ends.begin());
    };
    // The breaks of the differing part: [wasMiddle, wasTail) of the original, [nowMiddle, nowTail)
    // of the rebuilt markup.
    const qsizetype wasMiddle = countBefore(wasEnds, prefix);
    const qsizetype wasTail = countBefore(wasEnds, was.size() - suffix);
    const qsizetype nowMiddle = countBefore(nowEnds, prefix);
    const qsizetype nowTail = countBefore(nowEnds, now.size() - suffix);
    const bool middleInOrder = wasTail - wasMiddle == nowTail - nowMiddle;
    const qsizetype nearest = wasMiddle > 0 ? wasMiddle - 1 : 0;

    QByteArray out;
    out.reserve(rebuilt.size() + rebuilt.size() / 16);
    qsizetype copied = 0;
    for (qsizetype k = 0; k < qsizetype(nowEnds.size()); ++k) {
        qsizetype from = nearest;
        if (k < nowMiddle)
            from = k;
        else if (k >= nowTail)
            from = qsizetype(wasEnds.size()) - (qsizetype(nowEnds.size()) - k);
        else if (middleInOrder)
            from = wasMiddle + (k - nowMiddle);
        const LineEndAt &end = nowEnds[size_t(k)];
        out += QByteArrayView(rebuilt).sliced(copied, end.at - copied);
        out += lineEndBytes(original, wasEnds[size_t(from)]);
        copied = end.at + end.length;
    }
    out += QByteArrayView(rebuilt).sliced(copied);
    return out;
}
