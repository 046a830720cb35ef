#pragma once
// The words the reading-aloud mode says of its own: that it is on, how a question's answers
// follow it, and the names of the answer buttons, whose words are drawn into their pictures.
#include <cstring>

#include "game/content/Text.h"

namespace content {

inline constexpr Text kReadAloudOn = TEXT("reading aloud", "朗讀已開啟");
// {0} the question, {1} its answers joined by kReadAloudAnswerJoin.
inline constexpr Text kReadAloudQuestion = TEXT("reading aloud", "{0}　選項：{1}");
inline constexpr Text kReadAloudAnswerJoin = TEXT("reading aloud", "、");

// The words of the dialog box's answer buttons, by the key (UTF-8) of their pictures; the same
// texts the pictures are drawn with.
struct AnswerName {
    const char* key;
    Text name;
};
inline constexpr AnswerName kAnswerNames[] = {
    {"答應", TEXT("command button", "答應")}, {"拒絕", TEXT("command button", "拒絕")},
    {"認同", TEXT("command button", "認同")}, {"反對", TEXT("command button", "反對")},
    {"鼓勵", TEXT("command button", "鼓勵")}, {"責備", TEXT("command button", "責備")},
    {"確定", TEXT("command button", "確定")}, {"取消", TEXT("command button", "取消")},
    {"儲存", TEXT("command button", "儲存")}, {"離開", TEXT("command button", "離開")},
};

// The name of the answer button keyed `key` (UTF-8); null for a key no answer has.
inline const Text* AnswerNameOf(const char* key) {
    if (!key) return nullptr;
    for (const AnswerName& answer : kAnswerNames)
        if (std::strcmp(answer.key, key) == 0) return &answer.name;
    return nullptr;
}

}  // namespace content
