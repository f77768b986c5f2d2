#pragma once
// Marks what libTessaly.so offers to its hosts; everything else stays inside.

#define TESSALY_EXPORT __attribute__((visibility("default")))
