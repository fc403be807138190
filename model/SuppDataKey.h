#pragma once

#include <algorithm>
#include <string_view>

// The key that scrambles the lines of the shipped support-data file. The
// build-time scrambler and the start-up unscrambler must use this very text:
// changing it means every existing "SuppData.ivx" stops reading.
//
// Lower-case letters and digits only: with codes below 128 a scrambled marker
// always stays a single byte.
inline constexpr std::string_view kSuppDataKey =
    "qisie7km6qbhpebb15efs7k6hmihf95f8r6wcg7cf8hrzm75rftajelvvk29bye32yuowszlpxmu93"
    "0szrltl0og0sq61dsyrd66y5y030hqgfx8dhnk6cf8fal44pb0q42h3btmpbwy5nnowwkm6y";

static_assert(kSuppDataKey.size() == 150, "the scrambling key holds 150 characters");
static_assert(std::all_of(kSuppDataKey.begin(), kSuppDataKey.end(),
                          [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }),
              "the scrambling key holds lower-case letters and digits only");
