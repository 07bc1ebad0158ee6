#pragma once
// ItemType: the two kinds of cosmetic the bag lists: shooter skins and head pictures.
enum class ItemType : int { Shooter = 0, HeadImg = 1 };
