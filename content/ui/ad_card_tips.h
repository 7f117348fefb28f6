// The tips the interstitial card shows, in the seven languages of the game (index as stored under
// "lang": 0 German, 1 French, 2 Italian, 3 English, 4 Spanish, 5 Portuguese, 6 Russian).
#pragma once

namespace content {

struct AdCardTip {
    const char* title;
    const char* text;
};

int adCardTipCount();
// Any tip number (it wraps round) and language index (one out of range reads English).
const AdCardTip& adCardTip(int tip, int language);

} // namespace content
