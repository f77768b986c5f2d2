#pragma once
// Marks what libQuillet3.so offers to the program; everything else stays inside.

#define QUILLET3_EXPORT __attribute__((visibility("default")))
