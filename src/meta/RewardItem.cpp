#include "meta/RewardItem.h"

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "meta/ListLayout.h"

void RewardItem::Fields(mc::FieldVisitor& v) {
    v.Link("Icon", Icon);
    v.Link("RewardText", RewardText);
}

void RewardItem::Start() {
    node()->localPosition = {0, 0, 0};
    // Several entries share one spot unless their list places them.
    if (node()->Parent())
        if (auto* list = node()->Parent()->GetComponent<ListLayout>()) list->Arrange();
}
