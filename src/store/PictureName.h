#pragma once
#include <string>

// The one rule for a picture's file name wherever a name comes from outside
// (a record, an archive's manifest): the digits of a time in milliseconds and
// ".jpg", nothing else, so that it never names a path, a hidden file or any
// other file of the data folder.
bool isPictureName(const std::string& name);
