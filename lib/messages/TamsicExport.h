#pragma once
// Marks what libTamsic.so offers to the program; everything else stays inside.

#define TAMSIC_EXPORT __attribute__((visibility("default")))
