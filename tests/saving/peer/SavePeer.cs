// A .NET reader and writer of the game's save files, compiled by the test suite with Mono's mcs
// into Playtown.exe, so its types carry the library name the game writes. It turns a save file
// into a text dump and a dump into a save file, both through BinaryFormatter.
//
// Dump: one line per member, "name count values...": floats as the hex of their bits, bools as
// 0 or 1, strings as 's' followed by the hex of their UTF-8 bytes, entries as child,parent.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public struct serializationInfo {
  public int childIndex;
  public int parentIndex;
}

[Serializable]
public class MyLevelData {
  public float[] arrayOfPositionsX;
  public float[] arrayOfPositionsY;
  public float[] arrayOfPositionsZ;
  public float[] arrayOfLocalScaleX;
  public int[] arrayOfBaseSortingOrder;
  public string[] arrayOfSortingLayerName;
  public bool[] arrayOfIsAllowToDrag;
  public bool[] arrayOfActiveStatus;
  public int[] arrayOfGeneratorObjectUsed;
  public bool[] arrayOfSwitcherObjectsUsed;
  public int[] arrayOfStateChangerObjectsUsed;
  public serializationInfo[] arrayOfStructure;
  public float CameraX;
}

// Resolves only the game's two types of the game's library, so a file naming anything else fails.
sealed class OnlyTheGame : SerializationBinder {
  const string Library = "Playtown, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  public override Type BindToType(string assemblyName, string typeName) {
    if (assemblyName != Library) throw new SerializationException("unexpected library " + assemblyName);
    if (typeName == "MyLevelData") return typeof(MyLevelData);
    if (typeName == "serializationInfo") return typeof(serializationInfo);
    if (typeName == "serializationInfo[]") return typeof(serializationInfo[]);
    throw new SerializationException("unexpected type " + typeName);
  }
}

static class SavePeer {
  static string Bits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }
  static float Float(string s) {
    return BitConverter.ToSingle(BitConverter.GetBytes(int.Parse(s, NumberStyles.HexNumber)), 0);
  }
  static string Text(string s) {
    var b = new StringBuilder("s");
    foreach (byte x in Encoding.UTF8.GetBytes(s)) b.Append(x.ToString("x2"));
    return b.ToString();
  }
  static string Untext(string s) {
    var bytes = new byte[(s.Length - 1) / 2];
    for (int i = 0; i < bytes.Length; ++i) bytes[i] = byte.Parse(s.Substring(1 + 2 * i, 2), NumberStyles.HexNumber);
    // Interned: equal names are one string object, which the formatter writes once.
    return String.Intern(Encoding.UTF8.GetString(bytes));
  }

  static void Line<T>(TextWriter o, string name, T[] values, Func<T, string> show) {
    o.Write(name + " " + values.Length);
    foreach (T v in values) o.Write(" " + show(v));
    o.WriteLine();
  }

  static void Dump(MyLevelData d, TextWriter o) {
    Line(o, "arrayOfPositionsX", d.arrayOfPositionsX, Bits);
    Line(o, "arrayOfPositionsY", d.arrayOfPositionsY, Bits);
    Line(o, "arrayOfPositionsZ", d.arrayOfPositionsZ, Bits);
    Line(o, "arrayOfLocalScaleX", d.arrayOfLocalScaleX, Bits);
    Line(o, "arrayOfBaseSortingOrder", d.arrayOfBaseSortingOrder, v => v.ToString());
    Line(o, "arrayOfSortingLayerName", d.arrayOfSortingLayerName, Text);
    Line(o, "arrayOfIsAllowToDrag", d.arrayOfIsAllowToDrag, v => v ? "1" : "0");
    Line(o, "arrayOfActiveStatus", d.arrayOfActiveStatus, v => v ? "1" : "0");
    Line(o, "arrayOfGeneratorObjectUsed", d.arrayOfGeneratorObjectUsed, v => v.ToString());
    Line(o, "arrayOfSwitcherObjectsUsed", d.arrayOfSwitcherObjectsUsed, v => v ? "1" : "0");
    Line(o, "arrayOfStateChangerObjectsUsed", d.arrayOfStateChangerObjectsUsed, v => v.ToString());
    Line(o, "arrayOfStructure", d.arrayOfStructure, v => v.childIndex + "," + v.parentIndex);
    o.WriteLine("CameraX " + Bits(d.CameraX));
  }

  static T[] Values<T>(Dictionary<string, string[]> lines, string name, Func<string, T> parse) {
    string[] w = lines[name];
    var values = new T[int.Parse(w[1])];
    for (int i = 0; i < values.Length; ++i) values[i] = parse(w[2 + i]);
    return values;
  }

  static MyLevelData Undump(string path) {
    var lines = new Dictionary<string, string[]>();
    foreach (string line in File.ReadAllLines(path)) {
      string[] w = line.Split(' ');
      lines[w[0]] = w;
    }
    Func<string, bool> flag = s => s == "1";
    var d = new MyLevelData();
    d.arrayOfPositionsX = Values(lines, "arrayOfPositionsX", Float);
    d.arrayOfPositionsY = Values(lines, "arrayOfPositionsY", Float);
    d.arrayOfPositionsZ = Values(lines, "arrayOfPositionsZ", Float);
    d.arrayOfLocalScaleX = Values(lines, "arrayOfLocalScaleX", Float);
    d.arrayOfBaseSortingOrder = Values(lines, "arrayOfBaseSortingOrder", int.Parse);
    d.arrayOfSortingLayerName = Values(lines, "arrayOfSortingLayerName", Untext);
    d.arrayOfIsAllowToDrag = Values(lines, "arrayOfIsAllowToDrag", flag);
    d.arrayOfActiveStatus = Values(lines, "arrayOfActiveStatus", flag);
    d.arrayOfGeneratorObjectUsed = Values(lines, "arrayOfGeneratorObjectUsed", int.Parse);
    d.arrayOfSwitcherObjectsUsed = Values(lines, "arrayOfSwitcherObjectsUsed", flag);
    d.arrayOfStateChangerObjectsUsed = Values(lines, "arrayOfStateChangerObjectsUsed", int.Parse);
    d.arrayOfStructure = Values(lines, "arrayOfStructure", s => {
      string[] p = s.Split(',');
      var e = new serializationInfo();
      e.childIndex = int.Parse(p[0]);
      e.parentIndex = int.Parse(p[1]);
      return e;
    });
    d.CameraX = Float(lines["CameraX"][1]);
    return d;
  }

  static int Main(string[] args) {
    var formatter = new BinaryFormatter();
    formatter.Binder = new OnlyTheGame();
    if (args.Length == 2 && args[0] == "read") {
      using (var file = File.OpenRead(args[1])) {
        var d = (MyLevelData)formatter.Deserialize(file);
        if (file.Position != file.Length) throw new Exception("bytes after the object graph");
        Dump(d, Console.Out);
      }
      return 0;
    }
    if (args.Length == 3 && args[0] == "write") {
      using (var file = File.Create(args[2])) formatter.Serialize(file, Undump(args[1]));
      return 0;
    }
    Console.Error.WriteLine("usage: Playtown.exe read <save> | write <dump> <save>");
    return 2;
  }
}
