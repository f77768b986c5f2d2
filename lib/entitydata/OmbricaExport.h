#pragma once
// Marks what libOmbrica.so offers to its clients; everything else stays inside.

#define OMBRICA_EXPORT __attribute__((visibility("default")))
