// The world opens in the circuit editor as the README says (working directory data/, the
// circuit loaded by its name): every section read, every placed object loaded, for each of
// the world's circuits.
#include "tests/data/world_support.h"

#include "tracelay/circuit_io.h"
#include "tracelay/track_model.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Runs in data/ itself: loading reads files only.
class InDataFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(chdir(world_test::data_dir().c_str()), 0);
    }
    void TearDown() override
    {
        tracelay::track = tracelay::TrackModel{};
        EXPECT_EQ(chdir(previous_), 0);
    }

private:
    char previous_[4096] = {};
};

TEST_F(InDataFolder, CircuitEditorLoadsEachCircuitWithEveryObject)
{
    for (const char* path : {"Circuits/Velmo.cir", "Circuits/Fasta.cir", "Circuits/Zephyr.cir"}) {
        SCOPED_TRACE(path);
        CircuitReader reader(world_test::generated_file(path));
        const std::size_t sections = reader.read_sections().size();
        const std::size_t objects = reader.read_objects().size();
        ASSERT_GT(sections, 0u);

        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int loaded = tracelay::load_circuit(path);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(tracelay::track.track_sections.size(), sections);
        // An object whose file cannot be opened is left out of the list.
        EXPECT_EQ(tracelay::track.placed_objects.size(), objects);
        EXPECT_EQ(out.find("Impossible d'ouvrir"), std::string::npos) << out;
        EXPECT_EQ(err, "") << "texture trouble";
        for (const tracelay::PlacedObject& o : tracelay::track.placed_objects)
            EXPECT_GT(o.display_list, 0);
    }
}

}  // namespace
