// Test harness for the save codec against the reference serialiser (BinaryFormatter).
//   samples DIR      writes sample save and table files (and their printed form, *.txt) into DIR
//   check IN OUT     reads IN, prints it, and writes it again to OUT
// The printed form is the one tests/save/GraphPrinter.cpp makes from our side: one member per line.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class Harness {
    public static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "samples") return Samples(args[1]);
            if (args.Length == 3 && args[0] == "check") return Check(args[1], args[2]);
        } catch (Exception e) {
            Console.Error.WriteLine("harness: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
        Console.Error.WriteLine("usage: harness samples DIR | check IN OUT");
        return 2;
    }

    static int Samples(string dir) {
        Directory.CreateDirectory(dir);
        Write(dir, "local_sample", SampleLocalData());
        Write(dir, "local_fresh", FreshLocalData());
        Write(dir, "excel_sample", SampleExcelData());
        return 0;
    }

    static void Write(string dir, string name, object o) {
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, o);
        File.WriteAllBytes(Path.Combine(dir, name + ".save"), ms.ToArray());
        File.WriteAllText(Path.Combine(dir, name + ".txt"), Print(o), new UTF8Encoding(false));
    }

    static int Check(string input, string output) {
        object o;
        using (var f = File.OpenRead(input)) o = new BinaryFormatter().Deserialize(f);
        var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        stdout.Write(Print(o));
        stdout.Flush();
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, o);
        File.WriteAllBytes(output, ms.ToArray());
        return 0;
    }

    // ---- samples (tests/support/SampleRecords.cpp builds the same records) ----

    // Every member away from its start value: lists grown past their size, one made with a capacity of
    // 300 (a long null run), a repeated prop name (a shared string), date-times of all three kinds.
    public static LocalData SampleLocalData() {
        var d = new LocalData();
        d.version = "1.0";
        d.leavegameTime = new DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind.Local);
        d.firstPlay = false;
        d.currentLevel = 12;
        d.maxLevel = 15;
        d.currentMoney = 1234;
        d.currentHeart = 25;
        d.MaxHeart = 30;
        d.LiftTime = 180;
        d.huiman_Time = new DateTime(2024, 5, 6, 8, 0, 0, DateTimeKind.Utc);
        d.OnlineLiftTime = 360;
        d.missionProgresses = new List<MissionProgress>(300);
        d.missionProgresses.Add(new MissionProgress { missionId = 1, currentNums = 3, totalNums = 5, gotIt = false });
        d.missionProgresses.Add(new MissionProgress { missionId = 2, currentNums = 10, totalNums = 10, gotIt = true });
        d.missionProgresses.Add(new MissionProgress { missionId = 3, currentNums = 0, totalNums = 20, gotIt = false });
        d.missionProgresses.Add(new MissionProgress { missionId = 4, currentNums = 7, totalNums = 7, gotIt = false });
        d.gameProps = new List<GameProp>();
        d.gameProps.Add(new GameProp { propName = "小鱼干", propNums = 1, propId = 2 });
        d.gameProps.Add(new GameProp { propName = "猫粮", propNums = 10, propId = 3 });
        d.gameProps.Add(new GameProp { propName = "罐头", propNums = 10, propId = 4 });
        d.gameProps.Add(new GameProp { propName = "牛奶", propNums = 100, propId = 5 });
        d.gameProps.Add(new GameProp { propName = "雷电箭", propNums = 1, propId = 13 });
        d.gameProps.Add(new GameProp { propName = "技能", propNums = 0, propId = 14 });
        d.gameProps.Add(new GameProp { propName = "技能", propNums = -2, propId = 16 });
        d.headImgIndex = 203;
        d.shooterIndex = 102;
        d.musicOpen = true;
        d.VoiceOpen = false;
        d.levelStars = new List<LevelStar>();
        for (int level = 1; level <= 200; ++level) d.levelStars.Add(new LevelStar { level = level, starNum = level % 4 });
        d.dailyRewardState = new DailyRewardState { day = 3, gotIt = true, gotTime = new DateTime(2024, 5, 5, 10, 0, 0, DateTimeKind.Unspecified) };
        d.headimgs = new List<UserItem>();
        for (int id = 200; id <= 207; ++id) d.headimgs.Add(new UserItem { id = id, have = id <= 202 });
        d.shooter = new List<UserItem>();
        d.shooter.Add(new UserItem { id = 101, have = true });
        d.shooter.Add(new UserItem { id = 102, have = true });
        d.shooter.Add(new UserItem { id = 103, have = false });
        d.beginRewardState = new DailyRewardState { day = 1, gotIt = false, gotTime = new DateTime() };
        d.saveMoneyNum = 77;
        d.starBoxReward = new StarBoxReward { lingqucishu = 2, currentLingquState = true };
        d.gameLanguageType = LanguageType.Korean;
        d.missionTime = new DateTime(2024, 5, 6, 0, 0, 0, DateTimeKind.Local);
        d.endLessScore = 0.1f;
        d.gamePetDatas = new List<GamePetData> { new GamePetData(1, 120, true, true), new GamePetData(2, 0, true, false), new GamePetData(3, 0, false, false) };
        return d;
    }

    // A new record before the tables are applied: the empty lists share the platform's empty array.
    public static LocalData FreshLocalData() {
        var now = new DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind.Local);
        var d = new LocalData();
        d.version = "1.0";
        d.leavegameTime = now;
        d.firstPlay = true;
        d.currentLevel = 1;
        d.maxLevel = 1;
        d.currentMoney = 100;
        d.currentHeart = 30;
        d.MaxHeart = 30;
        d.LiftTime = 180;
        d.huiman_Time = new DateTime();
        d.OnlineLiftTime = 0;
        d.missionProgresses = new List<MissionProgress>();
        d.gameProps = new List<GameProp>();
        d.headImgIndex = 201;
        d.shooterIndex = 101;
        d.musicOpen = true;
        d.VoiceOpen = true;
        d.levelStars = new List<LevelStar>();
        for (int level = 1; level <= 200; ++level) d.levelStars.Add(new LevelStar { level = level, starNum = 0 });
        d.dailyRewardState = new DailyRewardState { day = 1, gotIt = false, gotTime = new DateTime() };
        d.headimgs = new List<UserItem>();
        d.shooter = new List<UserItem>();
        d.beginRewardState = new DailyRewardState { day = 1, gotIt = false, gotTime = new DateTime() };
        d.saveMoneyNum = 0;
        d.starBoxReward = new StarBoxReward { lingqucishu = 0, currentLingquState = false };
        d.gameLanguageType = LanguageType.Japanese;
        d.missionTime = now;
        d.endLessScore = 0;
        d.gamePetDatas = new List<GamePetData> { new GamePetData(1, 0, true, true), new GamePetData(2, 0, false, false), new GamePetData(3, 0, false, false) };
        return d;
    }

    public static ExcelData SampleExcelData() {
        var x = new ExcelData();
        x.missions = new List<Mission>();
        x.missions.Add(new Mission { id = 1, name = "观看广告", number = 3, reward = "1-200|13-1", type = "金币" });
        x.missions.Add(new Mission { id = 2, name = "消除小球", number = 100, reward = "1-100|2-1", type = "金币" });
        x.missions.Add(new Mission { id = 3, name = "使用道具", number = 5, reward = "1-200|13-1", type = "雷电箭" });
        x.missions.Add(new Mission { id = 4, name = "收集蜻蜓", number = 10, reward = "1-300|14-1", type = "金币" });
        x.imgMappings = new List<ImgMapping>();
        x.imgMappings.Add(new ImgMapping { imgname = "coin", type = "金币", id = 1 });
        x.imgMappings.Add(new ImgMapping { imgname = "food1", type = "小鱼干", id = 2 });
        x.imgMappings.Add(new ImgMapping { imgname = "skill13", type = "雷电箭", id = 13 });
        x.imgMappings.Add(new ImgMapping { imgname = "shooter101", type = "shooter101", id = 101 });
        x.imgMappings.Add(new ImgMapping { imgname = "head200", type = "head200", id = 200 });
        x.dailyRewards = new List<DailyReward>();
        for (int i = 1; i <= 7; ++i) x.dailyRewards.Add(new DailyReward { id = i, reward = i % 2 == 0 ? "13|1" : "1|500" });
        x.beginerRewards = new List<BeginerReward>();
        for (int i = 1; i <= 7; ++i) x.beginerRewards.Add(new BeginerReward { id = i, reward = "1|500" });
        x.wheelRewards = new List<WheelReward>();
        x.wheelRewards.Add(new WheelReward { id = 1, reward = "1|100", chance = 0.5f });
        x.wheelRewards.Add(new WheelReward { id = 2, reward = "13|1", chance = 0.3f });
        x.wheelRewards.Add(new WheelReward { id = 3, reward = "1|500", chance = 0.2f });
        x.petDatas = new List<PetData>();
        x.petDatas.Add(new PetData { id = 0, name = "猫咪", skill = "技能描述1" });
        x.petDatas.Add(new PetData { id = 1, name = "小狗", skill = "技能描述2" });
        x.petDatas.Add(new PetData { id = 2, name = "兔子", skill = "技能描述3" });
        x.petUpLevels = new List<PetUpLevel>();
        for (int level = 0; level <= 40; ++level) x.petUpLevels.Add(new PetUpLevel { level = level, exp = level * level * 10 });
        return x;
    }

    // ---- the printed form ----

    static string Print(object root) {
        var sb = new StringBuilder();
        PrintObject(sb, root, "");
        return sb.ToString();
    }

    static string Value(object v) {
        if (v == null) return "null";
        if (v is string) return "\"" + (string)v + "\"";
        if (v is int) return ((int)v).ToString(CultureInfo.InvariantCulture);
        if (v is bool) return (bool)v ? "true" : "false";
        if (v is float) return "f:" + BitConverter.ToInt32(BitConverter.GetBytes((float)v), 0).ToString("x8");
        if (v is DateTime) {
            var t = (DateTime)v;
            return "dt:" + t.Ticks.ToString(CultureInfo.InvariantCulture) + ":" + (int)t.Kind;
        }
        if (v.GetType().IsEnum) return "enum " + v.GetType().Name + " " + Convert.ToInt32(v).ToString(CultureInfo.InvariantCulture);
        return null;
    }

    // Writes an object's heading on the current line and its members on the lines below.
    static void PrintObject(StringBuilder sb, object o, string indent) {
        string plain = Value(o);
        if (plain != null) {
            sb.Append(plain).Append('\n');
            return;
        }
        Type t = o.GetType();
        if (o is IList && t.IsGenericType) {
            var list = (IList)o;
            int capacity = (int)t.GetProperty("Capacity").GetValue(o, null);
            int version = (int)t.GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance).GetValue(o);
            sb.Append("list ").Append(t.GetGenericArguments()[0].Name).Append(" size=").Append(list.Count)
              .Append(" capacity=").Append(capacity).Append(" version=").Append(version).Append('\n');
            for (int i = 0; i < list.Count; ++i) {
                sb.Append(indent).Append("  [").Append(i).Append("] ");
                PrintObject(sb, list[i], indent + "    ");
            }
            return;
        }
        sb.Append(t.Name).Append('\n');
        foreach (MemberInfo m in FormatterServices.GetSerializableMembers(t)) {
            object v = ((FieldInfo)m).GetValue(o);
            sb.Append(indent).Append("  ").Append(m.Name).Append(" = ");
            if (v == null) sb.Append("null\n");
            else PrintObject(sb, v, indent + "    ");
        }
    }
}
