#pragma once
// The recording Word as a local server (recording_word_server.exe): the fake Word
// behind the recording wrapper, served through IDispatch with Word's member table,
// one server process per instance. Its application object also answers
// RecordedCalls: the lines recorded so far, one per line, not recorded themselves.
#include <guiddef.h>

namespace dolmet::testing {

inline constexpr wchar_t kRecordingWordProgId[] = L"Dolmet.RecordingWord";
// {0F3B6C1D-8E2A-4B7C-A5D9-3C1E7F2B6A48}
inline constexpr CLSID kRecordingWordClassId = {
    0x0f3b6c1d, 0x8e2a, 0x4b7c, {0xa5, 0xd9, 0x3c, 0x1e, 0x7f, 0x2b, 0x6a, 0x48}};

}  // namespace dolmet::testing
