// The program's name as its windows, messages, pictures and printouts show it.
#pragma once

namespace dq {

// The title of the messages, the name on the pictures, the application's name.
inline constexpr char kNomeProgramma[] = "Durireva Quintaro";
// The frame's and the About box's title bars, the frame's picture, the page header.
inline constexpr char kNomeProgramma2015[] = "Durireva Quintaro 2015";
// The start-up error's title and some of the archive's messages.
inline constexpr char kNomeBreve2015[] = "Durireva 2015";

}  // namespace dq
