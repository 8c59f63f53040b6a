/** @file RandomId.h The random id that content copies get. */
#pragma once

namespace Data {

/** A uniform id from 0 to 2147483646, from the installed engine random source. */
int NewRandomContentId();

}  // namespace Data
