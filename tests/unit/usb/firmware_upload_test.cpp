/*
 * Uploads firmware images to a simulated CDC recorder and checks the frames, the assembled image
 * and the callbacks. An upload sends a start frame with the image length, then data frames of up
 * to 62 image bytes, and reports progress along the way. A refused or unanswered start, or an
 * empty image, ends in one failure message with no data frame sent.
 */
#include "usb/firmware_upload.h"
#include "usb_rig.h"

namespace quorv::usb {
namespace {

using test::CdcRig;

// The callbacks from reporter() capture this, so the object must stay in place and outlive the
// upload that uses them.
struct Recorded {
    int started = 0, written = 0;
    std::vector<int> progress;
    std::vector<std::string> failures;

    FirmwareUploadReporter reporter() {
        return {[this] { ++started; }, [this](int p) { progress.push_back(p); }, [this] { ++written; },
                [this](const std::string& m) { failures.push_back(m); }};
    }
};

// Neighbouring bytes differ and the pattern repeats only after 256 bytes, so lost, repeated or
// swapped chunks show up when the images are compared.
std::vector<std::uint8_t> image_of(std::size_t n) {
    std::vector<std::uint8_t> image(n);
    for (std::size_t i = 0; i < n; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return image;
}

TEST(FirmwareUpload, FramePlanAndProgress) {
    struct Case {
        std::size_t length;
        std::vector<int> chunk_sizes;
        std::vector<int> progress;
    };
    // A chunk shorter than 62 bytes ends the image. 100 bytes split into 62 + 38, but 124 is
    // exactly 2 * 62 and needs an empty chunk to mark the end. Progress is the share of chunks
    // sent, rounded down (1 of 3 gives 33, 2 of 3 gives 66), with one more 100 at the end.
    const Case cases[] = {
        {100, {62, 38}, {50, 100, 100}},
        {124, {62, 62, 0}, {33, 66, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        CdcRig rig;
        Recorded rec;
        const auto image = image_of(c.length);
        EXPECT_TRUE(cdc_firmware_update(rig.handle, image, rec.reporter()));
        // The upload can return while the simulated recorder is still taking in the last frames,
        // so wait for them before comparing. The extra one is the start frame.
        ASSERT_TRUE(test::wait_for_frames(*rig.core, c.chunk_sizes.size() + 1));
        const auto frames = rig.core->frames();
        ASSERT_EQ(frames.size(), c.chunk_sizes.size() + 1);
        EXPECT_EQ(test::frame_hex(frames[0]), "FA " + std::string(c.length == 100 ? "64" : "7C"));
        for (std::size_t i = 0; i < c.chunk_sizes.size(); ++i) {
            EXPECT_EQ(frames[i + 1][0], 0xFB);
            EXPECT_EQ(frames[i + 1][1], c.chunk_sizes[i]);
        }
        EXPECT_EQ(rig.core->ota_image(), image);
        EXPECT_EQ(rig.core->ota_declared_length(), c.length);
        EXPECT_EQ(rec.progress, c.progress);
        EXPECT_EQ(rec.started, 1);
        EXPECT_EQ(rec.written, 1);
        EXPECT_TRUE(rec.failures.empty());
    }
}

TEST(FirmwareUpload, LargeImageArrivesWhole) {
    CdcRig rig;
    Recorded rec;
    const auto image = image_of(4000);
    EXPECT_TRUE(cdc_firmware_update(rig.handle, image, rec.reporter()));
    // 4000 bytes make 64 full chunks (3968 bytes) and one of 32, so 65 data frames follow the
    // start frame. The plan holds them as 64-byte frames in one run.
    ASSERT_TRUE(test::wait_for_frames(*rig.core, 1 + 65));
    EXPECT_EQ(rig.core->frames().size(), 1u + 65u);
    EXPECT_EQ(rig.core->ota_image(), image);
    EXPECT_EQ(ota_frame_plan(image).size(), 65u * 64u);
}

TEST(FirmwareUpload, StartFrameCarriesTheLengthLittleEndian) {
    CdcRig rig;
    const std::vector<std::uint8_t> image(1'000'000, 0xAA);
    const auto accepted = start_ota_update_cdc(rig.port(), image, rig.handle.timings);
    ASSERT_TRUE(accepted.ok());
    EXPECT_TRUE(*accepted);
    // 1,000,000 is 0x0F4240, sent low byte first as 40 42 0F.
    EXPECT_EQ(test::frames_hex(*rig.core), std::vector<std::string>{"FA 40 42 0F"});
}

TEST(FirmwareUpload, FailuresReachTheReporter) {
    struct Case {
        const char* name;
        sim::Fault fault;
        std::size_t length;
        std::string message;
    };
    // A fault with times set to 0 stands for no fault here: the loop below does not install it,
    // and the empty image has to fail by itself before a frame goes out.
    const Case cases[] = {
        {"refused", {.refuse = true}, 100, "Blad podczas aktualizacji: Urzadzenie odrzucilo aktualizacje"},
        {"no reply", {.no_reply = true}, 100,
         "Blad podczas aktualizacji: Nie udalo sie rozpoczac OTA: Brak odpowiedzi urządzenia (timeout)"},
        {"empty image", {.times = 0}, 0, "Blad podczas aktualizacji: Pusty plik firmware"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CdcRig rig;
        if (c.fault.times) rig.core->set_fault(usb_command::kOtaStart, c.fault);
        Recorded rec;
        EXPECT_FALSE(cdc_firmware_update(rig.handle, image_of(c.length), rec.reporter()));
        EXPECT_EQ(rec.failures, std::vector<std::string>{c.message});
        EXPECT_EQ(rec.written, 0);
        for (const auto& f : rig.core->frames()) EXPECT_NE(f[0], usb_command::kOtaData);
        if (c.length == 0) {
            EXPECT_TRUE(rig.core->frames().empty());
        }
    }
}

}  // namespace
}  // namespace quorv::usb
