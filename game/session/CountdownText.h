#pragma once
// Text forms of the level countdown. Both round the time to whole seconds first (halves away
// from zero) and then split it into minutes and seconds, so the moment from 59.5 s to the next
// whole minute reads as that minute ("1:00"), never as ":60".
#include <string>

// Remaining time on the HUD: minutes unpadded, seconds two digits ("2:05", "0:09").
std::string FormatCountdown(float seconds);
// Time spent for the result pages: "00 : 01 : 15 SECS".
std::string FormatTimeSpent(float seconds);
