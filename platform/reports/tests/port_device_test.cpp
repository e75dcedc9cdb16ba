// Printer ports: one spelling for one port, the machine's device or file of each name, the
// shared printers' queues, and a file port receiving its bytes as they were given.
#include "platform/reports/port_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/vb/error.h"

namespace {

using reports::SystemPortDevice;

TEST(PortDeviceTest, EachPortHasOneSpelling) {
  for (const auto& [given, name] : std::vector<std::pair<const char*, const char*>>{
           {"LPT1", "LPT1"},
           {"lpt1:", "LPT1"},
           {" LPT1: ", "LPT1"},
           {"com2", "COM2"},
           {"prn", "PRN"},
           {"LPT10:", "LPT10:"},  // not a device name: a file of that name
           {"\\\\PC2\\Epson", "\\\\PC2\\Epson"},
           {"/tmp/Slip.txt", "/tmp/Slip.txt"}}) {
    EXPECT_EQ(reports::port_name(given), name) << given;
  }
}

TEST(PortDeviceTest, NamesMapToTheMachinesDevicesFilesAndQueues) {
  EXPECT_EQ(SystemPortDevice::device_path("COM2:"), "/dev/ttyS1");
  EXPECT_TRUE(SystemPortDevice::device_path("lpt1") == "/dev/lp0" ||
              SystemPortDevice::device_path("lpt1") == "/dev/usb/lp0");
  EXPECT_EQ(SystemPortDevice::device_path("PRN"), SystemPortDevice::device_path("LPT1"));
  EXPECT_EQ(SystemPortDevice::device_path("C:\\temp\\slip.txt"), "C:/temp/slip.txt");
  for (const auto& [port, queue] :
       std::vector<std::pair<const char*, const char*>>{{"\\\\PC2\\Epson_LX", "Epson_LX"},
                                                        {"//pc2/epson", "epson"},
                                                        {"\\\\PC2", ""},
                                                        {"LPT1", ""},
                                                        {"/tmp/x", ""}}) {
    EXPECT_EQ(SystemPortDevice::queue_name(port), queue) << port;
  }
  // A queue name that is not a plain name never reaches the print command.
  SystemPortDevice device;
  EXPECT_THROW(device.open("\\\\PC2\\a;rm -rf"), vb::RuntimeError);
  EXPECT_THROW(device.open(" "), vb::RuntimeError);
}

TEST(PortDeviceTest, AFilePortReceivesTheBytesAsGiven) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "voq_port_test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "slip.prn";
  SystemPortDevice device;
  auto port = device.open(file.string());
  port->write(
      "\x0F"
      "a\x87\r\n");
  port->write("b\r\n");
  port->close();
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(),
            "\x0F"
            "a\x87\r\nb\r\n");
  EXPECT_THROW(device.open(dir.string()), vb::RuntimeError);  // a folder is no port
  std::filesystem::remove_all(dir);
}

TEST(PortDeviceTest, TheInstalledDeviceIsTheOneTextPrintsUse) {
  auto recording = std::make_shared<reports::RecordingPortDevice>();
  const auto previous = reports::set_port_device(recording);
  reports::port_device().open("lpt1:")->close();
  reports::set_port_device(previous);
  ASSERT_EQ(recording->jobs.size(), 1u);
  EXPECT_EQ(recording->jobs[0].port, "LPT1");
  EXPECT_TRUE(recording->jobs[0].closed);
  EXPECT_NE(&reports::port_device(), recording.get());
}

}  // namespace
