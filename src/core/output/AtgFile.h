#pragma once
// The file-bet file handed in to ATG: its lines, the checksum that goes into the
// file name, the companion app file, and the track codes of the Swedish and
// Norwegian-Danish tracks.

#include <QDate>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

struct SharedData;

namespace FileWriter {
class Output;
}

// The most coupons one file may hold: the operator numbers them 1..9999.
constexpr int AtgFileMaxCoupons = 9999;

// The two-digit code of a track named exactly as in the table, else empty.
QString TrackCodeForName(const QString& trackName);
// The track of a two-digit code, else empty.
QString TrackNameForCode(const QString& code);

// The code the file carries: the table's code when the race day's track is in
// the table, else the code typed into the window.
QString AtgFileTrackCode(const QString& trackName, const QString& typedCode);
// A race date as the operator reads it: yyyy-mm-dd of a day that exists.
bool IsRaceDate(const QString& text);
// A track code as the operator reads it: two digits, 01..99.
bool IsTrackCode(const QString& text);
// An attribute value as XML text between quotation marks: markup characters and
// everything beyond ASCII as references, so the file stays well-formed ASCII
// whatever it is given; characters XML cannot hold are left out.
QString XmlAttributeText(const QString& value);

// CRC-16/ARC: polynomial 0x8005 bit-reflected, initial 0, no final XOR.
std::uint16_t Crc16Arc(const QByteArray& bytes);
// The CRC carried on over more bytes, a table at a time.
std::uint16_t Crc16ArcUpdate(std::uint16_t crc, const char* data, std::size_t size);

// Why coupons first..last of a system of couponCount coupons cannot go into a
// file, in Swedish for the user; empty when they can.
QString AtgRangeFault(int first, int last, int couponCount);

// The file for coupons first..last of d's system, straight into out. Decodes
// each coupon (CurrentCoupon is left at last) with the reserve rule in force.
// Gives the CRC of every byte produced; writes nothing and gives no value when
// the range holds no coupon of the system.
std::optional<std::uint16_t> StreamAtgFile(SharedData& d, int first, int last, const QString& raceDate,
                                           const QString& trackCode, FileWriter::Output& out);
// The CRC of that file, from its bytes counted without being kept: the file's
// name carries it, so it is known before the file is written. No value when
// the range holds no coupon of the system.
std::optional<std::uint16_t> AtgFileCrc(SharedData& d, int first, int last, const QString& raceDate,
                                        const QString& trackCode);
// The app file: the number of coupons, then the file's lines from <betcoupons> on.
bool StreamAppCouponFile(SharedData& d, int first, int last, const QString& raceDate, const QString& trackCode,
                         FileWriter::Output& out);
// The file's bytes in memory.
QByteArray AtgFileBytes(SharedData& d, int first, int last, const QString& raceDate, const QString& trackCode);
// Four upper-case hexadecimal digits, leading zeros kept.
QString AtgFileTag(std::uint16_t crc);
// The chosen name without its extension, "-", the tag and ".xml".
QString AtgFilePath(const QString& chosenPath, const QString& tag);
// The chosen name without its extension and "-Andr.Q86".
QString AppCouponFilePath(const QString& chosenPath);

// The first Saturday on or after day, as yyyy-mm-dd.
QString FirstSaturdayText(const QDate& day);
// "Pris för alla kup. 601,50 kr": the whole system at 0.50 kr a row and multiplier.
QString AtgFilePriceText(int betMultiplier, int rowCount);
