// The test programs read their precompiled header from the unit of this file.
