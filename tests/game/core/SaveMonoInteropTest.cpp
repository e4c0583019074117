// The save stream against a real .NET BinaryFormatter (Mono). The nrbf_mono_interop CTest test runs
// this with the files it names: a stream Mono wrote, the text in it, and where to put our stream for
// Mono to read back. Without them (a plain test run) it is skipped, and that CTest test fails.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "src/core/nrbf/NrbfReader.h"
#include "src/core/nrbf/NrbfWriter.h"
#include "src/core/save/LocalData.h"

namespace {

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SaveMonoInterop, ReadsWhatMonoWritesAndWritesWhatMonoReads) {
    const char* monoFile = std::getenv("LB_NRBF_MONO_FILE");
    const char* textFile = std::getenv("LB_NRBF_TEXT_FILE");
    const char* outFile = std::getenv("LB_NRBF_OUT_FILE");
    if (!monoFile || !textFile || !outFile) GTEST_SKIP() << "run through the nrbf_mono_interop CTest test";

    const std::string text = ReadFile(textFile);
    ASSERT_FALSE(text.empty());
    const std::string monoBytes = ReadFile(monoFile);
    nrbf::ReadResult read = nrbf::ReadStream(monoBytes);
    ASSERT_TRUE(read.object) << read.error;
    std::string error;
    std::optional<LocalData> local = LocalData::FromNrbf(*read.object, error);
    ASSERT_TRUE(local) << error;
    EXPECT_EQ(local->data[0], text);

    // Byte for byte what Mono wrote, given the library name Mono recorded.
    nrbf::ClassObject same = local->ToNrbf();
    same.libraryName = read.object->libraryName;
    EXPECT_EQ(nrbf::WriteStream(same), monoBytes);

    LocalData ours;
    ours.data[0] = text;
    std::ofstream(outFile, std::ios::binary) << nrbf::WriteStream(ours.ToNrbf());
}

}  // namespace
