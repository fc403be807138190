#pragma once

#include <cstdint>

// The program's own version, as written into the files it makes ("2_2" in
// the documents, 2, 2 in the header of sequential files). Keep in step with
// the project version of the build.
namespace vb {

inline constexpr int16_t kAppVersionMajor = 2;
inline constexpr int16_t kAppVersionMinor = 2;
inline constexpr int16_t kAppVersionRevision = 0;

} // namespace vb
