// The save and table record classes as the reference serialiser sees them: same class names, member
// names, member order and types as the game's records. Compiled into an assembly named Assembly-CSharp,
// the library name the game writes into its files.
using System;
using System.Collections.Generic;

[Serializable] public enum LanguageType { English = 0, Chinese = 1, Japanese = 2, Korean = 3, Russian = 4 }

[Serializable] public class LevelStar { public int level; public int starNum; }
[Serializable] public class MissionProgress { public int missionId; public int currentNums; public int totalNums; public bool gotIt; }
[Serializable] public class GameProp { public string propName; public int propNums; public int propId; }
[Serializable] public class UserItem { public int id; public bool have; }
[Serializable] public class DailyRewardState { public int day; public bool gotIt; public DateTime gotTime; }
[Serializable] public class StarBoxReward { public int lingqucishu; public bool currentLingquState; }
[Serializable] public class GamePetData {
    public int petId; public int petExp; public bool UnLock; public bool IsFit;
    public GamePetData(int petId, int petExp, bool unLock, bool isFit) { this.petId = petId; this.petExp = petExp; UnLock = unLock; IsFit = isFit; }
}

[Serializable] public class LocalData {
    public string version;
    public DateTime leavegameTime;
    public bool firstPlay;
    public int currentLevel;
    public int maxLevel;
    public int currentMoney;
    public int currentHeart;
    public int MaxHeart;
    public int LiftTime;
    public DateTime huiman_Time;
    public int OnlineLiftTime;
    public List<MissionProgress> missionProgresses;
    public List<GameProp> gameProps;
    public int headImgIndex;
    public int shooterIndex;
    public bool musicOpen;
    public bool VoiceOpen;
    public List<LevelStar> levelStars;
    public DailyRewardState dailyRewardState;
    public List<UserItem> headimgs;
    public List<UserItem> shooter;
    public DailyRewardState beginRewardState;
    public int saveMoneyNum;
    public StarBoxReward starBoxReward;
    public LanguageType gameLanguageType;
    public DateTime missionTime;
    public float endLessScore;
    public List<GamePetData> gamePetDatas;
}

[Serializable] public class Mission { public int id; public string name; public int number; public string reward; public string type; }
[Serializable] public class ImgMapping { public string imgname; public string type; public int id; }
[Serializable] public class DailyReward { public int id; public string reward; }
[Serializable] public class BeginerReward { public int id; public string reward; }
[Serializable] public class WheelReward { public int id; public string reward; public float chance; }
[Serializable] public class PetData { public int id; public string name; public string skill; }
[Serializable] public class PetUpLevel { public int level; public int exp; }

[Serializable] public class ExcelData {
    public List<Mission> missions;
    public List<ImgMapping> imgMappings;
    public List<DailyReward> dailyRewards;
    public List<BeginerReward> beginerRewards;
    public List<WheelReward> wheelRewards;
    public List<PetData> petDatas;
    public List<PetUpLevel> petUpLevels;
}
