// Checks the save file format against .NET's own BinaryFormatter.
//   NrbfCheck.exe write FILE TEXT    serialises a LocalData whose data[0] is TEXT ("@PATH": the UTF-8 text of PATH)
//   NrbfCheck.exe read FILE          deserialises FILE and prints data[0] to stdout as UTF-8, nothing added
using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class LocalData
{
    public string[] data;
}

// The game's stream names its own library; every LocalData, whatever library it names, is read as ours.
sealed class AnyLibraryBinder : SerializationBinder
{
    public override Type BindToType(string assemblyName, string typeName)
    {
        if (typeName == "LocalData") return typeof(LocalData);
        return Type.GetType(typeName + ", " + assemblyName);
    }
}

static class NrbfCheck
{
    static readonly UTF8Encoding Utf8 = new UTF8Encoding(false, true);

    static int Main(string[] args)
    {
        if (args.Length == 3 && args[0] == "write") return Write(args[1], args[2]);
        if (args.Length == 2 && args[0] == "read") return Read(args[1]);
        Console.Error.WriteLine("usage: NrbfCheck.exe write FILE TEXT|@TEXTFILE | read FILE");
        return 2;
    }

    static int Write(string path, string text)
    {
        if (text.StartsWith("@")) text = File.ReadAllText(text.Substring(1), Utf8);
        var record = new LocalData { data = new[] { text } };
        using (var stream = File.Create(path))
            new BinaryFormatter().Serialize(stream, record);
        return 0;
    }

    static int Read(string path)
    {
        object root;
        using (var stream = File.OpenRead(path))
            root = new BinaryFormatter { Binder = new AnyLibraryBinder() }.Deserialize(stream);
        var record = root as LocalData;
        if (record == null || record.data == null || record.data.Length < 1 || record.data[0] == null)
        {
            Console.Error.WriteLine("not a LocalData with text in data[0]");
            return 1;
        }
        byte[] bytes = Utf8.GetBytes(record.data[0]);
        using (var stdout = Console.OpenStandardOutput())
            stdout.Write(bytes, 0, bytes.Length);
        return 0;
    }
}
