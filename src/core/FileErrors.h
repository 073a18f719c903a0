#pragma once
// Why a file could not be read or written, in Swedish for the user: the
// system's error numbers and the reader's and writer's own, shared by both.

#include <QString>

namespace FileErrors {

// Error numbers of our own, beside the system's (which are all positive).
inline constexpr int NotARegularFile = -1;     // a pipe, a socket or a device, also through a link
inline constexpr int WriteProtected = -2;      // a file whose mode lets nobody write it
inline constexpr int BrokenLink = -3;          // a link whose chain leads into a folder that is not there
inline constexpr int OldFileUnreadable = -4;   // the old file, kept until the new one is in place, could not be read
inline constexpr int NameTakenMeanwhile = -5;  // the name leads elsewhere than when the user agreed to the save
inline constexpr int TooLarge = -6;            // larger than a file of its kind can be: refused before it is read
inline constexpr int NotYoursToChange = -7;    // a file whose mode lets others write it, but not this user

// Why, in Swedish, for an error number (the system's or one of the above).
QString Reason(int error);

}  // namespace FileErrors
