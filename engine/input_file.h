#pragma once
// Files the book is given from outside (layouts, settings, scripts, pictures, sounds): each is
// checked to be a regular file within its size before any reader opens it.

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// What is wrong with FILE as input of at most MAX_BYTES, or "" when nothing is: "no such file",
// "it is a folder", "it is not a regular file (...)", "it is 25 MB, more than the 1 MB ...".
// FILE is opened without blocking, so a named pipe in its place is told, not waited on.
std::string inputFault(const std::string& file, std::uintmax_t maxBytes);

// FILE read whole, or nothing and *why (as above, or why reading failed).
std::optional<std::string> readInput(const std::string& file, std::uintmax_t maxBytes, std::string* why);

// A size as a person reads it: "512 bytes", "64 KB", "25 MB".
std::string sizeText(std::uintmax_t bytes);

}  // namespace eng
