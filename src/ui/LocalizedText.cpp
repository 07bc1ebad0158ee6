/*
 * Looks the label up again at each enabling; an empty key leaves the Text as it is.
 */
#include "ui/LocalizedText.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "ui/LanguageManager.h"

void LocalizedText::Fields(mc::FieldVisitor& v) {
    v.Field("key", key);
    v.Field("suffix", suffix);
}

void LocalizedText::OnEnable() {
    if (key.empty()) return;
    if (auto* t = node()->GetComponent<mc::Text>())
        t->SetText(LanguageManager::Instance()->GetString(key) + suffix);
}
