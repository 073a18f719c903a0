/*
 * Checks run from raw bytes to XML: IsAtgBetFile first tests every byte, the line endings and the
 * declaration, then walks a QXmlStreamReader one tag at a time through NextTag, and ReadCoupon
 * fills one AtgCoupon per v85Coupon element. Every helper returns at the first deviation, so a
 * failure names one fault and stops there. Coupons are collected locally and handed to the caller
 * only when the whole file passes.
 */
#pragma once
// Reads a file-bet file as the pool operator would and checks its structure:
// well-formed XML in plain ASCII with CR LF lines, an issuer holding betcoupons,
// numbered v85Coupon elements with a real date, a two-digit track code and an
// allowed multiplier, and eight legs each with fifteen marks and reserves 1..15.
// What it read comes back for the test to count.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

// One leg as read: marks holds exactly fifteen '0'/'1' characters, and r1 or r2 keeps its 0 when
// the attribute is absent.
struct AtgLeg {
    QString marks;
    int r1 = 0, r2 = 0;  // 0: not written
};

struct AtgCoupon {
    int id = 0;
    QString date, trackcode;
    int betmultiplier = 0;
    // Indexed by legno, so slot 0 is never filled.
    AtgLeg legs[9];  // 1..8
};

namespace AtgFileCheckDetail {

// Compares qualified names, so a prefixed name such as "xsi:noNamespaceSchemaLocation" must be
// listed with its prefix; an element with no attributes passes, and odd gets the first name not
// allowed.
inline bool OnlyAttributes(const QXmlStreamAttributes& attributes, const QSet<QString>& allowed, QString& odd)
{
    for (const QXmlStreamAttribute& a : attributes)
        if (!allowed.contains(a.qualifiedName().toString())) {
            odd = a.qualifiedName().toString();
            return false;
        }
    return true;
}

// The next element start or end, with nothing but blanks between them.
inline bool NextTag(QXmlStreamReader& x, QString& why)
{
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() || x.isEndElement())
            return true;
        // Whitespace between tags is skipped, and so are comments and processing instructions,
        // since they are neither tags nor characters.
        if (x.isCharacters() && !x.isWhitespace()) {
            why = QStringLiteral("text inside an element: ") + x.text().toString();
            return false;
        }
    }
    // Reached when input runs out before another tag, whether through a parse error or a plain
    // truncation.
    why = x.hasError() ? x.errorString() : QStringLiteral("the file ends too early");
    return false;
}

inline int Whole(const QXmlStreamAttributes& a, const char* name)
{
    const QString t = a.value(QLatin1String(name)).toString();
    // Only a positive decimal without sign or leading zero is accepted: "12" gives 12, while
    // "012", "0", "+5" and "" give -1, which no caller accepts as an id, multiplier or reserve.
    static const QRegularExpression plain(QStringLiteral("^[1-9][0-9]*$"));
    return plain.match(t).hasMatch() ? t.toInt() : -1;
}

inline ::testing::AssertionResult ReadCoupon(QXmlStreamReader& x, int expectedId, AtgCoupon& c)
{
    const QXmlStreamAttributes a = x.attributes();
    QString odd;
    if (!OnlyAttributes(a, {"couponid", "date", "trackcode", "betmultiplier"}, odd))
        return ::testing::AssertionFailure() << "coupon attribute " << odd.toStdString();
    c.id = Whole(a, "couponid");
    c.date = a.value(QLatin1String("date")).toString();
    c.trackcode = a.value(QLatin1String("trackcode")).toString();
    c.betmultiplier = Whole(a, "betmultiplier");
    if (c.id != expectedId)
        return ::testing::AssertionFailure() << "couponid " << c.id << ", expected " << expectedId;
    static const QRegularExpression day(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    // The pattern fixes the shape, and QDate rejects days that do not exist, such as month 13 or
    // day 31 of a 30-day month.
    if (!day.match(c.date).hasMatch() || !QDate::fromString(c.date, QStringLiteral("yyyy-MM-dd")).isValid())
        return ::testing::AssertionFailure() << "date " << c.date.toStdString();
    // Accepts 01 through 99; "00" and a single digit fail.
    static const QRegularExpression code(QStringLiteral("^(0[1-9]|[1-9][0-9])$"));
    if (!code.match(c.trackcode).hasMatch())
        return ::testing::AssertionFailure() << "trackcode " << c.trackcode.toStdString();
    if (!QSet<int>{1, 2, 5, 10, 20, 50, 100}.contains(c.betmultiplier))
        return ::testing::AssertionFailure() << "betmultiplier " << c.betmultiplier;

    static const QRegularExpression marks(QStringLiteral("^[01]{15}$"));
    QString why;
    for (int legno = 1; legno <= 8; ++legno) {
        if (!NextTag(x, why) || !x.isStartElement() || x.name() != u"leg")
            return ::testing::AssertionFailure() << "coupon " << c.id << ": leg " << legno << " missing " << why.toStdString();
        const QXmlStreamAttributes la = x.attributes();
        if (!OnlyAttributes(la, {"legno", "marks", "r1", "r2"}, odd))
            return ::testing::AssertionFailure() << "leg attribute " << odd.toStdString();
        AtgLeg& leg = c.legs[legno];
        leg.marks = la.value(QLatin1String("marks")).toString();
        // legno must equal the loop count, so legs must come in order 1..8, and a leg with no
        // horse marked fails.
        if (Whole(la, "legno") != legno || !marks.match(leg.marks).hasMatch() || !leg.marks.contains(u'1'))
            return ::testing::AssertionFailure() << "coupon " << c.id << ", leg " << legno << ": legno or marks";
        // A reserve is optional, but when present it must parse to 1..15; "0" or "016" become -1
        // and fail.
        for (auto [name, slot] : {std::pair{"r1", &leg.r1}, std::pair{"r2", &leg.r2}}) {
            if (!la.hasAttribute(QLatin1String(name)))
                continue;
            *slot = Whole(la, name);
            if (*slot < 1 || *slot > 15)
                return ::testing::AssertionFailure() << "coupon " << c.id << ", leg " << legno << ": " << name;
        }
        // A leg must be empty: the next tag has to be its own end, so any child element fails
        // here.
        if (!NextTag(x, why) || !x.isEndElement())
            return ::testing::AssertionFailure() << "leg " << legno << " holds elements " << why.toStdString();
    }
    // A ninth leg shows up as a start tag and fails; on success the reader rests on </v85Coupon>,
    // where the caller's loop resumes.
    if (!NextTag(x, why) || !x.isEndElement())
        return ::testing::AssertionFailure() << "coupon " << c.id << " holds more than eight legs";
    return ::testing::AssertionSuccess();
}

}  // namespace AtgFileCheckDetail

// Checks the bytes of a file-bet file; the coupons read go to coupons.
inline ::testing::AssertionResult IsAtgBetFile(const QByteArray& bytes, std::vector<AtgCoupon>* coupons = nullptr)
{
    using namespace AtgFileCheckDetail;
    // A tab, any other control character, DEL or any non-ASCII byte fails before parsing starts.
    for (char ch : bytes)
        if (static_cast<unsigned char>(ch) > 0x7E || (static_cast<unsigned char>(ch) < 0x20 && ch != '\r' && ch != '\n'))
            return ::testing::AssertionFailure() << "a byte beyond printable ASCII: "
                                                 << int(static_cast<unsigned char>(ch));
    // Equal counts mean every LF follows a CR and no CR stands alone: "a\r\r\n" has one LF, one CR
    // LF and two CRs, so it fails.
    if (!bytes.endsWith("\r\n") || bytes.count('\n') != bytes.count("\r\n") || bytes.count('\r') != bytes.count('\n'))
        return ::testing::AssertionFailure() << "lines do not all end in CR LF";
    if (!bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"))
        return ::testing::AssertionFailure() << "no XML declaration";

    QXmlStreamReader x(bytes);
    QString why, odd;
    // The declaration comes as a StartDocument token, which NextTag passes over, so the first tag
    // should be issuer.
    if (!NextTag(x, why) || x.name() != u"issuer")
        return ::testing::AssertionFailure() << "no issuer " << why.toStdString();
    const QXmlStreamAttributes ia = x.attributes();
    if (!OnlyAttributes(ia, {"xsi:noNamespaceSchemaLocation", "company", "version", "product", "schemaversion"}, odd))
        return ::testing::AssertionFailure() << "issuer attribute " << odd.toStdString();
    // Exactly one namespace declaration is allowed, and it must bind xsi to the schema-instance
    // URI.
    const auto ns = x.namespaceDeclarations();
    if (ns.size() != 1 || ns[0].prefix() != u"xsi" || ns[0].namespaceUri() != u"http://www.w3.org/2001/XMLSchema-instance")
        return ::testing::AssertionFailure() << "issuer lacks the schema-instance namespace";
    if (!ia.value(QLatin1String("xsi:noNamespaceSchemaLocation"))
             .endsWith(QLatin1String("/services/schemas/filebet/1.8.2/atg_filebetting.xsd")))
        return ::testing::AssertionFailure() << "schema location";
    for (const char* name : {"company", "version", "product", "schemaversion"})
        if (ia.value(QLatin1String(name)).isEmpty())
            return ::testing::AssertionFailure() << "issuer without " << name;
    if (!NextTag(x, why) || !x.isStartElement() || x.name() != u"betcoupons")
        return ::testing::AssertionFailure() << "no betcoupons " << why.toStdString();
    if (!x.attributes().isEmpty())
        return ::testing::AssertionFailure() << "betcoupons with attributes";

    std::vector<AtgCoupon> read;
    // The loop stops at the first tag that is not a start tag, or when NextTag fails, in which
    // case why explains the failure reported below.
    while (NextTag(x, why) && x.isStartElement()) {
        if (x.name() != u"v85Coupon")
            return ::testing::AssertionFailure() << "element " << x.name().toString().toStdString();
        AtgCoupon c;
        // The expected id is the number read so far plus one, so couponids must run 1, 2, 3
        // without gaps.
        const ::testing::AssertionResult ok = ReadCoupon(x, static_cast<int>(read.size()) + 1, c);
        if (!ok)
            return ok;
        read.push_back(c);
    }
    if (!x.isEndElement() || x.name() != u"betcoupons")
        return ::testing::AssertionFailure() << "betcoupons not closed " << why.toStdString();
    if (read.empty())
        return ::testing::AssertionFailure() << "no coupon";
    if (!NextTag(x, why) || !x.isEndElement() || x.name() != u"issuer")
        return ::testing::AssertionFailure() << "issuer not closed " << why.toStdString();
    // Reading to the end catches malformed content after </issuer> that the tag checks never
    // reached.
    while (!x.atEnd())
        x.readNext();
    if (x.hasError())
        return ::testing::AssertionFailure() << "not well-formed: " << x.errorString().toStdString();
    // On any failure the caller's vector is left untouched.
    if (coupons)
        *coupons = read;
    return ::testing::AssertionSuccess();
}
