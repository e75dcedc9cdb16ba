// The photos window of a service order, from the console's command: a folder imported as
// numbered photos that passes over what is no picture, is too big or lies outside the folder
// through a link; nothing done without a folder or a "Sim"; a picture written back unchanged
// under a name that stays a plain file name; the shown picture's temporary file gone when the
// window closes; two workstations importing into one order at once.
#include <filesystem>
#include <fstream>

#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "services/orders/os_document_store.h"
#include "services/orders/os_photo_files.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/orders/frmOS_Fotos.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

namespace fs = std::filesystem;
namespace ds = document_store;

class PhotosTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    grant_form_rights({"MNU_SERVICOS_OS", "frmOS_Maintenance"});
    order("O1", "0000000001");
    // The process number keeps test runs at the same time out of each other's folder; what an
    // earlier run left under that name is removed first.
    dir = fs::temp_directory_path() / ("os_photos_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "pasta");
  }
  // The window is closed before its folder and the fixture go away, even when a test stopped
  // halfway.
  void TearDown() override {
    Forms().unload<frmOS_Fotos>();
    fs::remove_all(dir);
    ServiceOrderTest::TearDown();
  }
  void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The window opened by the console's command on O1, driven by `fn` and closed.
  static void open(ui_test::TestHost& h, const std::function<void(frmOS_Fotos&)>& fn) {
    // The handler is set before the command because the window is modal: the call below returns
    // only after it has closed. A test may unload the window itself, hence the check before
    // unloading.
    h.on_modal<frmOS_Fotos>([fn](frmOS_Fotos& f) {
      fn(f);
      if (f.loaded()) f.Unload();
    });
    mod_frmOS_Maintenance::console_openers().detail_view("DETALHES_FOTO", "O1");
  }
  // Lists each photo as description and size in bytes, in the order stored, for example "IMAGEM
  // 4:3".
  std::string photos() {
    return scalar(
        "SELECT string_agg(osfot_descricao || ':' || length(osfot_imagem), ',' ORDER BY osfot_id)"
        " FROM OS_Fotos WHERE osfot_oser_fkey = 'O1'");
  }
  fs::path dir;
};

TEST_F(PhotosTest, AFolderImportTakesOnlyTheFolderOwnPictures) {
  // Three photos already there make the imported ones start at number 4.
  for (int i = 0; i < 3; ++i) ds::add_photo(conn(), "O1", "Antiga", db::Bytes{0xFF, 0xD8, 0x01});
  const fs::path folder = dir / "pasta";
  // Each picture has its own size, 3, 4 and 7 bytes, so the final list shows which file received
  // which number: a.JPG, b.jpeg, c.bmp, in name order although written in another.
  write(folder / "b.jpeg", "\xFF\xD8\xFF\xE1");
  write(folder / "c.bmp", "BM12345");
  write(folder / "a.JPG", "\xFF\xD8\xFF");
  // The name says picture but the content does not, so the extension alone must not be enough.
  write(folder / "falsa.jpg", "texto que não é imagem");
  write(folder / "d.png", "\x89PNG");
  // This one is 5 bytes long; a ":5" in the result would show that the link had been followed.
  write(dir / "fora.jpg", "\xFF\xD8\xFF\xFF\xFF");
  fs::create_symlink(dir / "fora.jpg", folder / "link.jpg");
  fs::create_directories(folder / "sub.jpg");
  // It begins like a JPEG and is a single byte over the limit, so the size is the only ground for
  // passing over it.
  write(folder / "enorme.jpg", "\xFF\xD8\xFF");
  fs::resize_file(folder / "enorme.jpg", photo_files::kMaxPictureBytes + 1);  // sparse

  // No folder, or "Não": nothing is read or stored.
  open(host, [&](frmOS_Fotos& f) {
    host.answer_file(std::nullopt);
    f.cmdFoto_Novo_Varias_Click();
    host.answer_file(folder.string());
    host.answer(ui::vbNo);
    f.cmdFoto_Novo_Varias_Click();
  });
  EXPECT_EQ(count("OS_Fotos"), 3);

  open(host, [&](frmOS_Fotos& f) {
    host.answer_file(folder.string());
    host.answer(ui::vbYes);
    f.cmdFoto_Novo_Varias_Click();
    // The open window shows the three old and three new photos without being opened again.
    EXPECT_EQ(f.rptFotos.Records().Count(), 6);
  });
  EXPECT_EQ(photos(), "Antiga:3,Antiga:3,Antiga:3,IMAGEM 4:3,IMAGEM 5:4,IMAGEM 6:7");
}

TEST_F(PhotosTest, APictureGoesBackUnchangedUnderAPlainFileName) {
  // The zero byte in the middle would cut the picture short if it were handled as text anywhere on
  // the way.
  const db::Bytes picture{0xFF, 0xD8, 0x00, 0x10, 0xFF, 0xD9};
  ds::add_photo(conn(), "O1", "../../etc/passwd", picture);
  const fs::path target = dir / "saida.jpg";
  open(host, [&](frmOS_Fotos& f) {
    f.rptFotos.user_select(f.rptFotos.Rows().Row(0));
    ASSERT_TRUE(f.shown_file());
    EXPECT_TRUE(fs::exists(*f.shown_file()));
    // The path is copied, since it is needed after the window has closed.
    const fs::path shown = *f.shown_file();
    // Cancelling the save dialog says nothing.
    host.answer_file(std::nullopt);
    f.cmdSalvar_Foto_Click();
    host.answer_file(target.string());
    host.answer("Arquivo salvo com sucesso.", ui::vbOK);
    f.cmdSalvar_Foto_Click();
    f.Unload();
    EXPECT_FALSE(fs::exists(shown));
  });
  std::ifstream in(target, std::ios::binary);
  const db::Bytes back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(back, picture);
  // Slashes and the colon become underscores, so no folder can be named: "../../etc/passwd" turns
  // into one flat name. A name with nothing but dots and blanks gives an empty proposal.
  EXPECT_EQ(photo_files::proposed_file_name("../../etc/passwd"), ".._.._etc_passwd");
  EXPECT_EQ(photo_files::proposed_file_name(" .. "), "");
  EXPECT_EQ(photo_files::proposed_file_name("Placa: frente"), "Placa_ frente");
}

TEST_F(PhotosTest, AStoredNonPictureIsReportedAndLeavesNoFile) {
  ds::add_photo(conn(), "O1", "Quebrada", db::Bytes{'x', 'y', 'z'});
  open(host, [&](frmOS_Fotos& f) {
    host.answer(ui::vbOK);
    f.rptFotos.user_select(f.rptFotos.Rows().Row(0));
    EXPECT_FALSE(f.shown_file());
    EXPECT_EQ(f.imgFoto.Picture(), "");
  });
  ASSERT_EQ(host.dialogs().size(), 1u);
  // Only the start of the message is compared, as the reason after it may vary; rfind with
  // position 0 tests the beginning alone.
  EXPECT_EQ(host.dialogs()[0].text.rfind("Não foi possível carregar a imagem: ", 0), 0u);
}

TEST_F(PhotosTest, TwoWorkstationsImportingIntoOneOrderNumberApart) {
  write(dir / "pasta" / "a.jpg", "\xFF\xD8\xFF");
  write(dir / "pasta" / "b.jpg", "\xFF\xD8\xFF\xFF");
  const std::vector<int> done = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    station.on_modal<frmOS_Fotos>([&](frmOS_Fotos& f) {
      station.answer_file((dir / "pasta").string());
      station.answer(ui::vbYes);
      // Both windows are open and both answers queued before either import starts, so the two
      // really compete for the numbers.
      together();
      f.cmdFoto_Novo_Varias_Click();
      f.Unload();
    });
    mod_frmOS_Maintenance::console_openers().detail_view("DETALHES_FOTO", "O1");
    return 0;
  });
  EXPECT_EQ(done, (std::vector<int>{0, 0}));
  // Two files from each of two workstations must give four different numbers without a gap.
  // Sorting as text is enough while the numbers have one digit.
  EXPECT_EQ(
      scalar("SELECT string_agg(osfot_descricao, ',' ORDER BY osfot_descricao) FROM OS_Fotos"),
      "IMAGEM 1,IMAGEM 2,IMAGEM 3,IMAGEM 4");
}

TEST_F(PhotosTest, NewStoresThePictureChosenAndRefusesAnOversizedOne) {
  // A real picture header (a 2 x 2 BMP) and a sparse file past the size limit behind it.
  std::string bmp = "BM";
  // 70 bytes are the 54 of the headers and 16 of pixels: each row of two 24-bit pixels takes 6
  // bytes and is padded to 8.
  bmp.resize(70, '\0');
  // Writes a 32-bit value with the lowest byte first, as the BMP format requires. The calls below
  // set the file size, the start of the pixels, the header size, the width and the height.
  const auto put = [&](int at, int v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(2, 70);
  put(10, 54);
  put(14, 40);
  put(18, 2);
  put(22, 2);
  bmp[26] = 1;
  bmp[28] = 24;
  write(dir / "placa.bmp", bmp);
  // The same valid header as the small picture, so only the size can be the reason for refusing
  // it.
  write(dir / "enorme.bmp", bmp);
  fs::resize_file(dir / "enorme.bmp", photo_files::kMaxPictureBytes + 1);
  const auto add = [&](frmOS_Fotos& f, const fs::path& file, const std::string& description) {
    // The handler is registered anew for each picture and keeps its own copies of the path and
    // description. Inside the dialog the file is opened before the description is typed.
    host.on_modal<frmFoto>([&, file, description](frmFoto& d) {
      host.answer_file(file.string());
      d.cmdFoto_Abrir_Click();
      d.txtDescricao.SetText(description);
      d.cmdClose_Click();
    });
    f.cmdFoto_Novo_Click();
  };
  open(host, [&](frmOS_Fotos& f) {
    add(f, dir / "placa.bmp", "  Placa do motor ");
    add(f, dir / "enorme.bmp", "Enorme");
    EXPECT_EQ(f.rptFotos.Records().Count(), 1);
  });
  // The blanks around the description are gone, and all 70 bytes of the file are stored.
  EXPECT_EQ(photos(), "Placa do motor:70");
}

}  // namespace
}  // namespace services::test
