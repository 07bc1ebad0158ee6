// Generates the reference bytes embedded in tests/save/NrbfWriterTests.cpp (kReferenceHolder):
//   mcs -out:Assembly-CSharp.exe WriterFixture.cs && mono Assembly-CSharp.exe
// prints the BinaryFormatter bytes of one Holder as hex. The graph exercises the serialiser's id
// rules: repeated strings (right after each other and apart), nulls, enums (value types), one object
// named twice in a row, repeated classes, empty lists sharing one array, null runs of every length,
// the single-array records and every primitive type.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable] public enum Colour { Red, Green, Blue }
[Serializable] public class Node { public int n; public string s; }
[Serializable] public class Holder {
    public string a, b, c, d;
    public Colour e1, e2;
    public Node n1, n2, n3;
    public List<Node> l1, l2, l3;
    public int[] prims;
    public string[] strs;
    public object[] objs;
    public bool bo; public byte by; public char ch; public decimal dec; public double dd; public short sh;
    public long ll; public sbyte sb; public float fl; public TimeSpan ts; public DateTime dt; public ushort us;
    public uint ui; public ulong ul;
}

public static class WriterFixture {
    public static void Main() {
        var h = new Holder();
        h.a = "x"; h.b = "x"; h.c = null; h.d = "x";
        h.e1 = Colour.Blue; h.e2 = Colour.Green;
        var shared = new Node { n = 1, s = "x" };
        h.n1 = shared; h.n2 = shared; h.n3 = new Node { n = 2, s = "y" };
        h.l1 = new List<Node>(); h.l2 = new List<Node>();
        h.l3 = new List<Node>(300);
        h.l3.Add(shared); h.l3.Add(null); h.l3.Add(null); h.l3.Add(h.n3); h.l3.Add(null);
        h.prims = new int[] { 1, 2, 3 };
        h.strs = new string[] { "x", null, "y" };
        h.objs = new object[] { 5, "z", null, shared };
        h.bo = true; h.by = 7; h.ch = '\u00e9'; h.dec = 1.5m; h.dd = 2.5; h.sh = -3; h.ll = -5; h.sb = -1; h.fl = 0.25f;
        h.ts = TimeSpan.FromSeconds(3); h.dt = new DateTime(2020, 2, 3, 4, 5, 6, DateTimeKind.Utc); h.us = 9; h.ui = 10; h.ul = 11;
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, h);
        Console.WriteLine(BitConverter.ToString(ms.ToArray()).Replace("-", "").ToLowerInvariant());
    }
}
