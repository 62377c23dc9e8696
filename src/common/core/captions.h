#pragma once
// Exit-button captions; windows and their logic compare them exactly.

namespace dx {

inline constexpr const char* kCaptionIzlezi = "Izlezi";      // code-list, list and record windows at rest
inline constexpr const char* kCaptionIzleziDoc = "izlezi";   // document windows at rest
inline constexpr const char* kCaptionOtkazi = "Otka`i se";   // a row is being entered
inline constexpr const char* kCaptionZavrsi = "zavr{i";      // a document is being entered

}  // namespace dx
