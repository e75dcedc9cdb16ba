// The picture import of the product browser: every JPG file of a chosen folder goes into
// picture slot 1 or 2 of the product whose code is the file's name without its extension.
// Each picture is stored by its own statement, so a run that stops half-way keeps the pictures
// stored so far; the count says how many were stored.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "platform/vb/binary_file.h"
#include "platform/vb/strings.h"
#include "products/screens/browser/frmProduct_Maintenance.h"
#include "products/store/product_record_store.h"

namespace products {

namespace {

namespace fs = std::filesystem;

// The folder's ordinary files whose names end in ".jpg" in any case, by name.
std::vector<fs::path> jpg_files(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string name = e.path().filename().string();
    if (name.size() > 4 && vb::LCase(name.substr(name.size() - 4)) == ".jpg")
      files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<vb::Bytes> read_file(const fs::path& path) { return vb::read_binary_file(path); }

}  // namespace

void frmProduct_Maintenance::ImportImages(int slot) {
  ui::FileDialogRequest request;
  request.folder = true;
  request.title = "Selecione a pasta das imagens";
  const std::optional<std::string> chosen = ui::host().file_dialog(request);
  if (!chosen || chosen->empty()) return;
  const fs::path folder(*chosen);
  if (message("Deseja importar as imagens JPG existentes nessa pasta para o Slot " +
                  std::to_string(slot) +
                  " do cadastro de produtos?\r\n\r\nATENÇÃO: O nome da imagem deve conter o "
                  "código do produto. Imagens já existentes serão substituídas.",
              ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
    return;
  int stored = 0;
  {
    Marn_Generic::BusyWork busy("Procurando imagens, aguarde...");
    try {
      db::Connection& conn = Session().Connection();
      for (const fs::path& file : jpg_files(folder)) {
        busy.message("Procurando imagens, aguarde...");
        const std::string name = file.filename().string();
        const std::string key = product_key_by_code(conn, name.substr(0, name.size() - 4));
        if (key.empty()) continue;
        busy.message("Importando arquivo " + file.string());
        const std::optional<vb::Bytes> picture = read_file(file);
        // Only a picture that was read and stored counts.
        if (picture && store_product_picture(conn, key, slot, *picture)) ++stored;
      }
    } catch (...) {
      busy.end();
      Marn_Generic::HandleError(true, false, "frmProduct_Maintenance.ImportImages()");
    }
  }
  message("Processo concluído. Imagens importadas: " + std::to_string(stored), ui::vbInformation);
}

}  // namespace products
