#!/usr/bin/python3
"""Writes the designers' two workbooks from the data below:

  content/workbook/GameText.xlsx  the text table: one row per text key, one column per language
  content/workbook/GameData.xlsx  the game tables: one sheet per table of ExcelData

The build reads the committed workbooks; run this after changing the data and commit both files:
  /usr/bin/python3 tools/workbooks/make_workbooks.py [OUTPUT_DIR]   (default: content/workbook)

Keys of the text table are the game's Chinese source texts. The check at the end refuses a key
without all five translations, a duplicate key, a table name that is not a text key, wheel chances
that do not add up to exactly 1 and a pet level curve that does not rise.
"""
import datetime
import fractions
import os
import sys
import tempfile
import zipfile

import openpyxl

LANGUAGES = ["English", "Chinese", "Japanese", "Korean", "Russian"]

# key: (English, Chinese, Japanese, Korean, Russian). Texts that the game joins with a number or another
# text ("关卡" + 12, "坚持计时结束" + 60 + "秒") carry their own spacing.
TEXTS = [
    # Title and hall
    ("开始", "Start", "开始", "スタート", "시작", "Начать"),
    ("设置", "Settings", "设置", "設定", "설정", "Настройки"),
    ("任务", "Quests", "任务", "ミッション", "퀘스트", "Задания"),
    ("闯关模式", "Adventure", "闯关模式", "アドベンチャー", "모험 모드", "Приключение"),
    ("无尽模式", "Endless Mode", "无尽模式", "エンドレスモード", "무한 모드", "Бесконечный режим"),
    ("对战模式", "Versus", "对战模式", "対戦モード", "대전 모드", "Дуэль"),
    ("背包", "Bag", "背包", "バッグ", "가방", "Сумка"),
    ("宠物", "Pets", "宠物", "ペット", "펫", "Питомцы"),
    ("商店", "Shop", "商店", "ショップ", "상점", "Магазин"),
    ("敬请期待", "Coming soon", "敬请期待", "近日公開", "곧 공개됩니다", "Скоро"),
    ("地图", "Map ", "地图", "マップ", "지도 ", "Карта "),
    ("广告加载失败", "The ad failed to load", "广告加载失败", "広告を読み込めませんでした", "광고를 불러오지 못했습니다",
     "Не удалось загрузить рекламу"),
    ("关卡5开启", "Unlocks at level 5", "第5关开启", "ステージ5で解放", "레벨 5에서 열림", "Откроется на уровне 5"),
    ("关卡15开启", "Unlocks at level 15", "第15关开启", "ステージ15で解放", "레벨 15에서 열림", "Откроется на уровне 15"),
    ("关卡30开启", "Unlocks at level 30", "第30关开启", "ステージ30で解放", "레벨 30에서 열림", "Откроется на уровне 30"),
    ("选择关卡", "Select a level", "选择关卡", "ステージを選ぶ", "레벨 선택", "Выберите уровень"),
    ("章节", "Chapter ", "章节", "チャプター", "챕터 ", "Глава "),
    # Chapter names
    ("阳光海滩", "Sunny Beach", "阳光海滩", "サニービーチ", "햇살 해변", "Солнечный пляж"),
    ("精灵之森", "Fairy Forest", "精灵之森", "妖精の森", "요정의 숲", "Лес фей"),
    ("沼泽秘境", "Secret Swamp", "沼泽秘境", "秘密の沼地", "비밀의 늪", "Тайное болото"),
    ("沙漠冒险", "Desert Adventure", "沙漠冒险", "砂漠の冒険", "사막 모험", "Приключения в пустыне"),
    ("古城遗迹", "Ancient Ruins", "古城遗迹", "古代都市の遺跡", "고대 도시 유적", "Древние руины"),
    # Settings
    ("音乐", "Music", "音乐", "音楽", "음악", "Музыка"),
    ("音效", "Sound", "音效", "効果音", "효과음", "Звуки"),
    ("退出游戏", "Exit Game", "退出游戏", "ゲームを終了", "게임 종료", "Выйти из игры"),
    ("关闭", "Close", "关闭", "閉じる", "닫기", "Закрыть"),
    ("返回", "Back", "返回", "戻る", "돌아가기", "Назад"),
    ("确定", "OK", "确定", "OK", "확인", "ОК"),
    ("取消", "Cancel", "取消", "キャンセル", "취소", "Отмена"),
    # In-level HUD and goals
    ("关卡", "Level ", "关卡", "ステージ", "레벨 ", "Уровень "),
    ("分数", "Score", "分数", "スコア", "점수", "Очки"),
    ("坚持计时结束", "Hold out: ", "坚持到计时结束：", "時間切れまで耐えろ：", "시간 종료까지 버티기: ", "Продержитесь: "),
    ("秒", "s", "秒", "秒", "초", " с"),
    ("收集目标", "Collect: ", "收集目标：", "集めよう：", "모으기: ", "Соберите: "),
    ("个", " dragonflies", "个", "匹", "마리", " стрекоз"),
    ("收集进度", "Collected: ", "收集进度：", "収集状況：", "수집 현황: ", "Собрано: "),
    ("消除所有球", "Clear all balls", "消除所有球", "すべての玉を消そう", "모든 구슬을 없애세요", "Уничтожьте все шары"),
    ("Boss", "Boss", "首领战", "ボス戦", "보스전", "Босс"),
    ("暂停", "Paused", "暂停", "一時停止", "일시 정지", "Пауза"),
    ("连击", "Combo x", "连击 x", "コンボ x", "콤보 x", "Комбо x"),
    ("时间到", "Time's up!", "时间到！", "タイムアップ！", "시간 종료!", "Время вышло!"),
    # Look of the play field and the screens (a block of its own)
    ("宠物能量", "Pet power", "宠物能量", "ペットパワー", "펫 파워", "Сила питомца"),
    # Level start, result, revive and pause screens
    ("下一关", "Next Level", "下一关", "次のステージ", "다음 레벨", "Следующий уровень"),
    ("继续", "Continue", "继续", "続ける", "계속하기", "Продолжить"),
    ("退出", "Quit", "退出", "やめる", "나가기", "Выйти"),
    ("离开将不会返还消耗的生命值", "Leaving will not refund the lives you spent",
     "离开将不会返还消耗的生命值", "やめても消費したライフは戻りません", "나가도 사용한 생명은 돌려받지 못합니다",
     "Потраченные жизни не вернутся, если выйти"),
    ("胜利", "Victory!", "胜利！", "勝利！", "승리!", "Победа!"),
    ("恭喜过关", "Level complete!", "恭喜过关！", "ステージクリア！", "레벨 클리어!", "Уровень пройден!"),
    ("失败", "Defeat", "失败", "敗北", "패배", "Поражение"),
    ("失败了!", "You lost!", "失败了！", "失敗しちゃった！", "실패했어요!", "Вы проиграли!"),
    ("新纪录", "New record!", "新纪录！", "新記録！", "신기록!", "Новый рекорд!"),
    ("再试一次", "Try Again", "再试一次", "もう一度", "다시 도전", "Ещё раз"),
    ("主页", "Home", "主页", "ホーム", "홈", "Домой"),
    ("复活", "Revive", "复活", "復活", "부활", "Воскрешение"),
    ("看广告复活", "Watch an ad to revive", "看广告复活", "広告を見て復活", "광고 보고 부활", "Посмотрите рекламу и воскресните"),
    ("花费金币复活", "Revive with coins", "花费金币复活", "コインで復活", "코인으로 부활", "Воскреснуть за монеты"),
    # Lives, coins and piggy bank
    ("购买生命", "Buy Lives", "购买生命", "ライフを購入", "생명 구매", "Купить жизни"),
    ("新的生命", "Next life in", "新的生命", "次のライフまで", "다음 생명까지", "Новая жизнь через"),
    ("免费", "Free", "免费", "無料", "무료", "Бесплатно"),
    ("购买", "Buy", "购买", "購入", "구매", "Купить"),
    ("生命", "Lives", "生命", "ライフ", "생명", "Жизни"),
    ("已满", "Full", "已满", "満タン", "가득 참", "Полно"),
    ("获取金币", "Get Coins", "获取金币", "コインを入手", "코인 받기", "Получить монеты"),
    ("大量金币", "Lots of coins", "大量金币", "コインがたっぷり", "코인 왕창", "Гора монет"),
    ("凯蒂的存钱罐", "Kitty's Piggy Bank", "凯蒂的存钱罐", "キティの貯金箱", "키티의 저금통", "Копилка Китти"),
    ("集满凯蒂的存钱罐获得丰厚奖励", "Fill Kitty's piggy bank for a big reward", "集满凯蒂的存钱罐获得丰厚奖励",
     "キティの貯金箱をいっぱいにして豪華報酬をゲット", "키티의 저금통을 가득 채우고 큰 보상을 받으세요",
     "Наполните копилку Китти и получите щедрую награду"),
    ("领取", "Claim", "领取", "受け取る", "받기", "Забрать"),
    # Pets
    ("已出战", "Active", "已出战", "出撃中", "출전 중", "В деле"),
    ("商店获取", "Get it in the shop", "商店获取", "ショップで入手", "상점에서 획득", "Доступен в магазине"),
    ("去获取", "Get it", "去获取", "入手する", "획득하러 가기", "Получить"),
    ("获得后可查看", "Unlock it to see more", "获得后可查看", "入手すると確認できます", "획득하면 볼 수 있어요",
     "Откроется после получения"),
    ("未解锁", "Locked", "未解锁", "未解放", "잠김", "Закрыто"),
    ("已满级", "Max level", "已满级", "最大レベル", "최고 레벨", "Макс. уровень"),
    ("请先升阶", "Rank up first", "请先升阶", "先にランクアップしてね", "먼저 승급하세요", "Сначала повысьте ранг"),
    ("喂食", "Feed", "喂食", "えさをあげる", "먹이 주기", "Покормить"),
    ("升阶", "Rank Up", "升阶", "ランクアップ", "승급", "Повысить ранг"),
    ("经验", "EXP", "经验", "経験値", "경험치", "Опыт"),
    ("宠物技能", "Pet skill", "宠物技能", "ペットスキル", "펫 스킬", "Умение питомца"),
    ("点击食物喂养宠物", "Tap a food to feed your pet", "点击食物喂养宠物", "食べ物をタップしてペットにあげよう",
     "음식을 눌러 펫에게 먹이를 주세요", "Нажмите на еду, чтобы покормить питомца"),
    ("埃及狐", "Fennec Fox", "埃及狐", "フェネック", "사막여우", "Фенек"),
    ("每获得一颗星星，为发射台送来一颗光球", "Each star you earn sends a light ball to your shooter",
     "每获得一颗星星，为发射台送来一颗光球", "星をひとつ獲得するたびに、発射台へ光の玉を届けます",
     "별을 하나 얻을 때마다 발사대에 빛 구슬을 보내 줍니다", "За каждую звезду приносит стрелку световой шар"),
    ("雪团兔", "Snowball Bunny", "雪团兔", "ゆきだまウサギ", "눈뭉치 토끼", "Снежный зайка"),
    ("每局开始时冻结球链3秒", "Freezes the chain for 3 s at the start of each level", "每局开始时冻结球链3秒",
     "ステージ開始時に玉の列を3秒間凍らせます", "레벨 시작 시 구슬 줄을 3초 동안 얼립니다",
     "В начале уровня замораживает цепочку на 3 с"),
    ("火焰小龙", "Little Fire Dragon", "火焰小龙", "ほのおの子竜", "불꽃 아기 용", "Огненный дракончик"),
    ("每局一次喷出火焰，烧掉最前面的10个球", "Once per level, breathes fire and burns the 10 leading balls",
     "每局一次喷出火焰，烧掉最前面的10个球", "ステージごとに一度、炎を吐いて先頭の玉を10個燃やします",
     "레벨마다 한 번 불을 뿜어 맨 앞의 구슬 10개를 태웁니다", "Раз за уровень выдыхает огонь и сжигает 10 первых шаров"),
    # Bag, props and cosmetics
    ("道具", "Props", "道具", "アイテム", "아이템", "Предметы"),
    ("数量:", "Amount: ", "数量：", "数量：", "수량: ", "Количество: "),
    ("使用", "Use", "使用", "使う", "사용", "Использовать"),
    ("已装备", "Equipped", "已装备", "装備中", "장착 중", "Выбрано"),
    ("发射台", "Shooters", "发射台", "発射台", "발사대", "Стрелки"),
    ("头像", "Avatars", "头像", "アイコン", "프로필 사진", "Аватары"),
    ("金币", "Coins", "金币", "コイン", "코인", "Монеты"),
    ("milk", "Milk", "牛奶", "ミルク", "우유", "Молоко"),
    ("cake", "Cake", "蛋糕", "ケーキ", "케이크", "Торт"),
    ("chickenleg", "Chicken Leg", "鸡腿", "チキン", "닭다리", "Куриная ножка"),
    ("cookies", "Cookies", "饼干", "クッキー", "쿠키", "Печенье"),
    ("牛奶", "Milk", "牛奶", "ミルク", "우유", "Молоко"),
    ("蛋糕", "Cake", "蛋糕", "ケーキ", "케이크", "Торт"),
    ("鸡腿", "Chicken Leg", "鸡腿", "チキン", "닭다리", "Куриная ножка"),
    ("饼干", "Cookies", "饼干", "クッキー", "쿠키", "Печенье"),
    ("闪电箭", "Thunder Arrow", "闪电箭", "稲妻の矢", "번개 화살", "Громовая стрела"),
    ("飓风", "Hurricane", "飓风", "ハリケーン", "허리케인", "Ураган"),
    ("陨石", "Meteor", "陨石", "隕石", "운석", "Метеорит"),
    ("技能槽", "Skill slot", "技能槽", "スキル枠", "스킬 슬롯", "Ячейка умения"),
    ("消除屏幕中一半的球", "Destroys half of the balls on the screen", "消除屏幕中一半的球", "画面の玉を半分消します",
     "화면에 있는 구슬의 절반을 없앱니다", "Уничтожает половину шаров на экране"),
    ("消除路径范围内的所有球", "Blows away every other ball along the track", "吹走路径上每隔一个的球",
     "コース上の玉を1つおきに吹き飛ばします", "길 위의 구슬을 하나 걸러 하나씩 날려 버립니다",
     "Сдувает каждый второй шар на дорожке"),
    ("落下多颗陨石，消除被砸中的所有球", "Drops a shower of meteors that destroys every ball they hit",
     "落下多颗陨石，消除被砸中的所有球", "隕石を降らせて、当たった玉をすべて消します",
     "운석을 여러 개 떨어뜨려 맞은 구슬을 모두 없앱니다", "Обрушивает метеориты, которые уничтожают все шары на пути"),
    ("经典发射台", "Classic Shooter", "经典发射台", "クラシック発射台", "클래식 발사대", "Классический стрелок"),
    ("火焰发射台", "Flame Shooter", "火焰发射台", "炎の発射台", "불꽃 발사대", "Огненный стрелок"),
    ("冰晶发射台", "Crystal Shooter", "冰晶发射台", "氷晶の発射台", "얼음 결정 발사대", "Ледяной стрелок"),
    ("默认头像", "Default avatar", "默认头像", "デフォルトアイコン", "기본 프로필", "Обычный аватар"),
    ("沙漠狐", "Desert Fox", "沙漠狐", "砂漠のキツネ", "사막 여우", "Пустынный лис"),
    ("小熊猫", "Red Panda", "小熊猫", "レッサーパンダ", "레서판다", "Малая панда"),
    ("企鹅", "Penguin", "企鹅", "ペンギン", "펭귄", "Пингвин"),
    ("小白兔", "White Bunny", "小白兔", "白ウサギ", "하얀 토끼", "Белый кролик"),
    ("猫头鹰", "Owl", "猫头鹰", "フクロウ", "부엉이", "Сова"),
    ("海豚", "Dolphin", "海豚", "イルカ", "돌고래", "Дельфин"),
    ("小飞龙", "Baby Dragon", "小飞龙", "ちびドラゴン", "아기 용", "Дракончик"),
    # Quests
    ("每日任务", "Daily Quests", "每日任务", "デイリーミッション", "일일 퀘스트", "Ежедневные задания"),
    ("已领取", "Claimed", "已领取", "受け取り済み", "받음", "Получено"),
    ("去完成", "Go", "去完成", "挑戦する", "하러 가기", "Вперёд"),
    ("观看视频", "Videos", "观看视频", "動画", "동영상", "Видео"),
    ("红球", "Red balls", "红球", "赤い玉", "빨간 구슬", "Красные шары"),
    ("紫球", "Purple balls", "紫球", "紫の玉", "보라 구슬", "Фиолетовые шары"),
    ("黄球", "Yellow balls", "黄球", "黄色い玉", "노란 구슬", "Жёлтые шары"),
    ("观看5次广告视频", "Watch 5 video ads", "观看5次广告视频", "動画広告を5回見る", "동영상 광고 5회 시청",
     "Посмотрите 5 рекламных роликов"),
    ("消除100个红色球", "Destroy 100 red balls", "消除100个红色球", "赤い玉を100個消す", "빨간 구슬 100개 없애기",
     "Уничтожьте 100 красных шаров"),
    ("消除100个紫色球", "Destroy 100 purple balls", "消除100个紫色球", "紫の玉を100個消す", "보라 구슬 100개 없애기",
     "Уничтожьте 100 фиолетовых шаров"),
    ("消除100个黄色球", "Destroy 100 yellow balls", "消除100个黄色球", "黄色い玉を100個消す", "노란 구슬 100개 없애기",
     "Уничтожьте 100 жёлтых шаров"),
    # Rewards, wheel and star chest
    ("奖励", "Reward", "奖励", "報酬", "보상", "Награда"),
    ("点击继续", "Tap to continue", "点击继续", "タップして続ける", "탭하여 계속", "Нажмите, чтобы продолжить"),
    ("拖动瞄准，松手发射", "Drag to aim, release to fire", "拖动瞄准，松手发射", "ドラッグで狙って、離して発射",
     "드래그해서 조준하고 손을 떼면 발사", "Тяните — цельтесь, отпустите — стреляйте"),
    ("每日奖励", "Daily Reward", "每日奖励", "デイリーボーナス", "일일 보상", "Ежедневная награда"),
    ("新手奖励", "Beginner Rewards", "新手奖励", "ビギナーボーナス", "초보자 보상", "Награды новичка"),
    ("第1天", "Day 1", "第1天", "1日目", "1일차", "День 1"),
    ("第2天", "Day 2", "第2天", "2日目", "2일차", "День 2"),
    ("第3天", "Day 3", "第3天", "3日目", "3일차", "День 3"),
    ("第4天", "Day 4", "第4天", "4日目", "4일차", "День 4"),
    ("第5天", "Day 5", "第5天", "5日目", "5일차", "День 5"),
    ("第6天", "Day 6", "第6天", "6日目", "6일차", "День 6"),
    ("第7天", "Day 7", "第7天", "7日目", "7일차", "День 7"),
    ("幸运转盘", "Lucky Wheel", "幸运转盘", "ラッキールーレット", "행운의 룰렛", "Колесо удачи"),
    ("转动", "Spin", "转动", "回す", "돌리기", "Крутить"),
    ("星星宝箱", "Star Chest", "星星宝箱", "スター宝箱", "별 보물상자", "Звёздный сундук"),
    ("收集20个星星开启宝箱", "Collect 20 stars to open the chest", "收集20个星星开启宝箱", "星を20個集めると宝箱が開きます",
     "별 20개를 모으면 보물상자가 열립니다", "Соберите 20 звёзд, чтобы открыть сундук"),
    ("星星", "Stars", "星星", "スター", "별", "Звёзды"),
    ("加载中", "Loading…", "加载中…", "読み込み中…", "불러오는 중…", "Загрузка…"),
    # Level-start screen and bag details (a block of their own)
    ("特殊球", "Special balls:", "特殊球：", "特殊な玉：", "특수 구슬:", "Особые шары:"),
    ("无特殊球", "No special balls", "没有特殊球", "特殊な玉なし", "특수 구슬 없음", "Без особых шаров"),
    ("金币说明", "Buy lives, revives and props in the shop", "可在商店购买生命、复活和道具",
     "ショップでライフや復活、アイテムを買えます", "상점에서 생명, 부활, 아이템을 살 수 있습니다",
     "На них покупают жизни, воскрешения и предметы"),
    ("牛奶说明", "Feed it to your pet: +10 EXP", "喂给宠物，经验+10", "ペットにあげると経験値+10",
     "펫에게 먹이면 경험치 +10", "Покормите питомца: +10 опыта"),
    ("蛋糕说明", "Feed it to your pet: +20 EXP", "喂给宠物，经验+20", "ペットにあげると経験値+20",
     "펫에게 먹이면 경험치 +20", "Покормите питомца: +20 опыта"),
    ("饼干说明", "Feed it to your pet: +30 EXP", "喂给宠物，经验+30", "ペットにあげると経験値+30",
     "펫에게 먹이면 경험치 +30", "Покормите питомца: +30 опыта"),
    ("鸡腿说明", "Feed it to your pet: +50 EXP", "喂给宠物，经验+50", "ペットにあげると経験値+50",
     "펫에게 먹이면 경험치 +50", "Покормите питомца: +50 опыта"),
    # Faults the player is told of
    ("存档失败", "Your progress could not be saved. We will try again.", "进度保存失败，稍后会再试一次。",
     "進行状況を保存できませんでした。あとでもう一度試します。", "진행 상황을 저장하지 못했습니다. 다시 시도하겠습니다.",
     "Не удалось сохранить прогресс. Мы попробуем ещё раз."),
    ("关卡加载失败", "This level could not be loaded. Your lives were returned.", "关卡加载失败，体力已退还。",
     "ステージを読み込めませんでした。ライフは戻りました。", "레벨을 불러오지 못했습니다. 생명을 돌려드렸습니다.",
     "Не удалось загрузить уровень. Жизни возвращены."),
]

# Player options of the settings panel (a block of its own).
TEXTS += [
    ("色盲模式", "Colour-blind symbols", "色盲模式", "色覚サポート記号", "색각 보조 기호", "Символы для дальтоников"),
    ("瞄准线", "Aim guide", "瞄准线", "照準ガイド", "조준선", "Линия прицела"),
]

# The level screens: the endless best, the level-start details, the special kinds (name and one-line rule,
# the picture is the ball's own), the revive's "no thanks", questions that end with the language's own
# question mark, and the full-lives words of the hall (a block of its own).
TEXTS += [
    ("最高分", "Best: ", "最高分：", "ベスト：", "최고 점수: ", "Рекорд: "),
    ("消耗生命", "Lives to play: ", "消耗生命：", "消費ライフ：", "소모 생명: ", "Стоит жизней: "),
    ("新", "NEW", "新", "NEW", "NEW", "НОВЫЙ"),
    ("新特殊球", "New ball!", "新特殊球！", "新しい玉！", "새로운 구슬!", "Новый шар!"),
    ("知道了", "Got it", "知道了", "わかった", "알겠어요", "Понятно"),
    ("雪球", "Snow", "雪球", "雪玉", "눈 구슬", "Снежок"),
    ("雪球说明", "A run that holds it needs 4 balls", "含有雪球的一组要4个球才会消除", "雪玉を含む列は4個そろえると消えます",
     "눈 구슬이 있는 줄은 4개를 맞춰야 사라져요", "Ряд со снежком исчезает от 4 шаров"),
    ("藤蔓球", "Vines", "藤蔓球", "ツタの玉", "덩굴 구슬", "Лианы"),
    ("藤蔓球说明", "Pop the balls beside it to free it", "消除它旁边的球来解开藤蔓", "となりの玉を消すとツタがほどけます",
     "옆의 구슬을 없애면 덩굴이 풀려요", "Уберите шары рядом, чтобы освободить его"),
    ("问号球", "Mystery ball", "问号球", "はてなの玉", "물음표 구슬", "Шар-загадка"),
    ("问号球说明", "Pop the balls beside it to show its colour", "消除它旁边的球，它就会显出颜色",
     "となりの玉を消すと色がわかります", "옆의 구슬을 없애면 색이 드러나요", "Уберите шары рядом — он покажет свой цвет"),
    ("石头球", "Stone", "石头球", "石の玉", "돌 구슬", "Камень"),
    ("石头球说明", "It never pops: clear the balls ahead and it rolls away", "石头不能消除：清掉前面的球，它就会滚走",
     "石は消せません。前の玉を消すと転がっていきます", "돌은 없앨 수 없어요. 앞의 구슬을 없애면 굴러가요",
     "Камень не лопается: уберите шары впереди, и он укатится"),
    ("岩浆球", "Lava", "岩浆球", "マグマの玉", "용암 구슬", "Лава"),
    ("岩浆球说明", "Hit it and it bursts together with your ball", "打中它，它会和你的球一起爆开",
     "当てると、あなたの玉といっしょにはじけます", "맞히면 쏜 구슬과 함께 터져요", "Попадите в неё — она лопнет вместе с вашим шаром"),
    ("减速球", "Slow", "减速球", "スロー玉", "감속 구슬", "Замедление"),
    ("减速球说明", "Pop it to slow the chain for 3 s", "消除它，球链减速3秒", "消すと3秒間、列がゆっくりになります",
     "없애면 3초 동안 줄이 느려져요", "Лопните его — цепь замедлится на 3 с"),
    ("暂停球", "Pause", "暂停球", "ストップ玉", "정지 구슬", "Остановка"),
    ("暂停球说明", "Pop it to stop the chain for 3 s", "消除它，球链停止3秒", "消すと3秒間、列が止まります",
     "없애면 3초 동안 줄이 멈춰요", "Лопните его — цепь встанет на 3 с"),
    ("倒退球", "Reverse", "倒退球", "バック玉", "후진 구슬", "Откат"),
    ("倒退球说明", "Pop it to push the chain back for 5 s", "消除它，球链后退5秒", "消すと5秒間、列が後ろに下がります",
     "없애면 5초 동안 줄이 뒤로 밀려나요", "Лопните его — цепь откатится на 5 с"),
    ("不用了", "No thanks", "不用了", "やめておく", "괜찮아요", "Нет, спасибо"),
    ("继续？", "Continue?", "继续？", "続ける？", "계속할까요?", "Продолжить?"),
    ("退出？", "Quit?", "退出？", "やめる？", "나갈까요?", "Выйти?"),
    ("满", "Max", "已满", "満タン", "최대", "Макс."),
    ("生命已满", "Lives are full!", "生命已满！", "ライフは満タンです！", "생명이 가득 찼어요!", "Жизни полны!"),
    ("观看广告", "Watch ad", "看广告", "広告を見る", "광고 보기", "Смотреть"),
    ("已拥有", "Yours: tap Use to put it on", "已拥有，点击使用即可装备", "所持中：「使う」で装備", "보유 중: 사용을 눌러 장착",
     "Ваш: нажмите «Использовать»"),
]

# ---- the game tables: heading row = member names; rows in game order ----------------------------

# imgname, type, id. The type is the item's name and a text key; foods use the bag's name keys.
IMG_MAPPINGS = [
    ("item_coin", "金币", 1),
    ("item_food_1", "milk", 2),
    ("item_food_2", "cake", 3),
    ("item_food_3", "chickenleg", 4),
    ("item_food_4", "cookies", 5),
    ("skill_thunder", "闪电箭", 13),
    ("skill_wind_icon", "飓风", 14),
    ("skill_empty", "技能槽", 15),
    ("skill_meteor", "陨石", 16),
    ("shooter_101", "经典发射台", 101),
    ("shooter_102", "火焰发射台", 102),
    ("shooter_103", "冰晶发射台", 103),
    ("head_200", "默认头像", 200),
    ("head_201", "沙漠狐", 201),
    ("head_202", "小熊猫", 202),
    ("head_203", "企鹅", 203),
    ("head_204", "小白兔", 204),
    ("head_205", "猫头鹰", 205),
    ("head_206", "海豚", 206),
    ("head_207", "小飞龙", 207),
    # Quest icons: shown by the quest rows, never given.
    ("quest_video", "观看视频", 301),
    ("quest_ball_red", "红球", 302),
    ("quest_ball_violet", "紫球", 303),
    ("quest_ball_yellow", "黄球", 304),
]

# id, name (text key), number, reward ("id-count|id-count"), type (icon row). Quest 1 counts watched
# adverts; 2 counts destroyed balls of colour 1 (red), 3 of colour 4 (violet), 4 of colour 3 (yellow).
MISSIONS = [
    (1, "观看5次广告视频", 5, "1-300|13-1", "观看视频"),
    (2, "消除100个红色球", 100, "1-200|2-2", "红球"),
    (3, "消除100个紫色球", 100, "1-200|14-1", "紫球"),
    (4, "消除100个黄色球", 100, "1-200|16-1", "黄球"),
]

# id, reward ("id|count"); row n - 1 is day n. The 7th day's cell has its own big picture.
DAILY_REWARDS = [
    (1, "1|200"), (2, "2|3"), (3, "13|1"), (4, "1|500"), (5, "3|3"), (6, "14|1"), (7, "1|1000"),
]
BEGINER_REWARDS = [
    (1, "1|500"), (2, "13|2"), (3, "5|5"), (4, "14|2"), (5, "4|3"), (6, "16|2"), (7, "202|1"),
]

# id, reward ("id|count"), chance. Row k is the wheel's sector k (36 degrees each). The chances are
# binary fractions, so that their running sum reaches exactly 1 in floating point too.
WHEEL_REWARDS = [
    (0, "1|100", 0.25),
    (1, "2|2", 0.125),
    (2, "1|300", 0.125),
    (3, "13|1", 0.0625),
    (4, "3|2", 0.125),
    (5, "14|1", 0.0625),
    (6, "1|1000", 0.0625),
    (7, "5|3", 0.0625),
    (8, "16|1", 0.0625),
    (9, "4|2", 0.0625),
]

# id (pet index from 0), name and skill (text keys).
PET_DATAS = [
    (0, "埃及狐", "每获得一颗星星，为发射台送来一颗光球"),
    (1, "雪团兔", "每局开始时冻结球链3秒"),
    (2, "火焰小龙", "每局一次喷出火焰，烧掉最前面的10个球"),
]


def pet_levels():
    """level, exp: the total experience at which a pet reaches a level. Level 1 needs 100 (the bar
    of level 0 counts to 100); each further level needs 25 more than the one before."""
    rows, exp = [(0, 0)], 0
    for level in range(1, 41):
        exp += 100 + 25 * (level - 1)
        rows.append((level, exp))
    return rows


SHEETS = [
    ("missions", ["id", "name", "number", "reward", "type"], MISSIONS),
    ("imgMappings", ["imgname", "type", "id"], IMG_MAPPINGS),
    ("dailyRewards", ["id", "reward"], DAILY_REWARDS),
    ("beginerRewards", ["id", "reward"], BEGINER_REWARDS),
    ("wheelRewards", ["id", "reward", "chance"], WHEEL_REWARDS),
    ("petDatas", ["id", "name", "skill"], PET_DATAS),
    ("petUpLevels", ["level", "exp"], pet_levels()),
]


def check():
    problems = []
    keys = [t[0] for t in TEXTS]
    seen = set()
    for t in TEXTS:
        if len(t) != 1 + len(LANGUAGES) or not all(isinstance(x, str) and x.strip() for x in t):
            problems.append("text %r lacks a translation" % (t[0],))
        if t[0] in seen:
            problems.append("text key %r is listed twice" % t[0])
        seen.add(t[0])
    ids = {row[2] for row in IMG_MAPPINGS}
    types = [row[1] for row in IMG_MAPPINGS]
    if len(set(types)) != len(types) or len(ids) != len(IMG_MAPPINGS):
        problems.append("imgMappings: a type or id is listed twice")
    for need in [1, 2, 3, 4, 5, 13, 14, 15, 16, 101, 102, 103] + list(range(200, 208)):
        if need not in ids:
            problems.append("imgMappings: no item %d" % need)
    for t in types:
        if t not in seen:
            problems.append("imgMappings: type %r is not a text key" % t)

    def reward_ids(text, sep_items, sep_count):
        out = []
        for entry in text.split(sep_items):
            item, count = entry.split(sep_count)
            out.append(int(item))
            int(count)
        return out

    for m in MISSIONS:
        if m[1] not in seen or m[4] not in types:
            problems.append("missions: %r has an unknown name or icon type" % (m,))
        if len(m[3].split("|")) != 2 or any(i not in ids for i in reward_ids(m[3], "|", "-")):
            problems.append("missions: bad reward %r" % m[3])
    if [m[0] for m in MISSIONS][:4] != [1, 2, 3, 4]:
        problems.append("missions: ids 1 to 4 must come first")
    for table, rows in (("dailyRewards", DAILY_REWARDS), ("beginerRewards", BEGINER_REWARDS),
                        ("wheelRewards", WHEEL_REWARDS)):
        for row in rows:
            if any(i not in ids for i in reward_ids(row[1], "\0", "|")):
                problems.append("%s: bad reward %r" % (table, row[1]))
    if len(DAILY_REWARDS) != 7 or len(BEGINER_REWARDS) != 7 or len(WHEEL_REWARDS) != 10:
        problems.append("7 daily, 7 beginner and 10 wheel rows are needed")
    if sum(fractions.Fraction(r[2]) for r in WHEEL_REWARDS) != 1:
        problems.append("wheelRewards: the chances do not add up to exactly 1")
    for p in PET_DATAS:
        if p[1] not in seen or p[2] not in seen:
            problems.append("petDatas: %r uses a missing text key" % (p,))
    levels = pet_levels()
    if [l for l, _ in levels] != list(range(41)) or levels[0][1] != 0:
        problems.append("petUpLevels: levels must run 0 to 40 from exp 0")
    steps = [b[1] - a[1] for a, b in zip(levels, levels[1:])]
    if any(s <= 0 for s in steps) or any(b < a for a, b in zip(steps, steps[1:])):
        problems.append("petUpLevels: the curve must rise")
    if problems:
        sys.exit("make_workbooks: " + "; ".join(problems))
    return keys


STAMP = datetime.datetime(2024, 1, 1)


def save(wb, path):
    """Saves with fixed times inside, so that the same data gives the same bytes."""
    wb.properties.created = wb.properties.modified = STAMP
    fd, tmp = tempfile.mkstemp(suffix=".xlsx", dir=os.path.dirname(path))
    os.close(fd)
    wb.save(tmp)
    with zipfile.ZipFile(tmp) as src, zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as dst:
        for info in sorted(src.infolist(), key=lambda i: (i.filename != "[Content_Types].xml", i.filename)):
            data = src.read(info.filename)
            fixed = zipfile.ZipInfo(info.filename, date_time=(1980, 1, 1, 0, 0, 0))
            fixed.compress_type = zipfile.ZIP_DEFLATED
            fixed.external_attr = 0o644 << 16
            dst.writestr(fixed, data)
    os.remove(tmp)


def write_text_workbook(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "GameText"
    ws.append(["key"] + LANGUAGES)
    for row in TEXTS:
        ws.append(list(row))
    save(wb, path)


def write_data_workbook(path):
    wb = openpyxl.Workbook()
    wb.remove(wb.active)
    for name, heading, rows in SHEETS:
        ws = wb.create_sheet(name)
        ws.append(heading)
        for row in rows:
            ws.append(list(row))
    save(wb, path)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "workbook")
    os.makedirs(out, exist_ok=True)
    keys = check()
    write_text_workbook(os.path.join(out, "GameText.xlsx"))
    write_data_workbook(os.path.join(out, "GameData.xlsx"))
    print("make_workbooks: %d text keys, %d items, %d quests, %d pet levels" %
          (len(keys), len(IMG_MAPPINGS), len(MISSIONS), len(pet_levels())))


if __name__ == "__main__":
    main()
