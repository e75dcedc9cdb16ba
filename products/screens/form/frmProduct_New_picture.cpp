// The product card's pictures and webcam capture. A picture's pending change is the Tag of its
// imgFoto: "" nothing, "EXCLUIR" remove the stored picture, else the file to store. The save
// writes the changes in the product's own transaction, so an undone save stores none of them.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/interop/mod_api.h"
#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/dialogs/frmPreview_Foto.h"
#include "core/session/session_context.h"
#include "platform/db/recordset.h"
#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "platform/vb/strings.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/screens/form/frmProduct_New_card_fields.h"
#include "products/store/product_tab_store.h"

namespace products {

namespace {

constexpr const char* kRemove = "EXCLUIR";

db::Connection& conn() { return Session().Connection(); }

void remove_file(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

std::string size_caption(const pictures::PictureSize& size) {
  return "Dimensões: " + std::to_string(size.width) + " x " + std::to_string(size.height) +
         " Pixels";
}

}  // namespace

ProductTabState::~ProductTabState() { remove_temp_files(); }

void ProductTabState::remove_temp_files() {
  for (const std::string& path : temp_files) remove_file(path);
  temp_files.clear();
}

std::string frmProduct_New::Get_Temp_File_Name() {
  db::Recordset rs = products::read_new_id(conn());
  std::string id =
      vb::Replace(vb::Replace(rs.Fields("Id").Value().text_or_empty(), "{", ""), "}", "");
  return mod_API::GetTempFolder() + id + ".tmp";
}

void frmProduct_New::Load_Pictures(const std::string& product_key) {
  tab_state.remove_temp_files();
  for (int i = 0; i < 2; ++i) {
    imgFoto[i].SetTag("");
    imgFoto[i].SetPicture("");
    if (i == 0) imgPicture.SetPicture("");
    if (product_key.empty()) continue;
    std::optional<db::Bytes> bytes;
    if (loading_row != nullptr) {
      const db::Value stored = product_form::value_of(
          *loading_row, i == 0 ? "prod_picture_small" : "prod_picture_large");
      if (!stored.is_null()) bytes = stored.as_bytes();
    } else {
      bytes = products::read_picture(conn(), product_key, i);
    }
    if (!bytes) continue;
    const std::string path = Get_Temp_File_Name();
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes->data()),
                static_cast<std::streamsize>(bytes->size()));
      if (!out) {
        remove_file(path);
        continue;
      }
    }
    if (!pictures::read_picture_size(path)) {
      // Stored bytes that are no picture are removed by the next save, without a message.
      remove_file(path);
      imgFoto[i].SetTag(kRemove);
      continue;
    }
    // The copy stays while it is on show: the picture controls show files.
    tab_state.temp_files.push_back(path);
    imgFoto[i].SetPicture(path);
    if (i == 0) imgPicture.SetPicture(path);
  }
}

void frmProduct_New::cmdFoto_Novo_Click(int index) {
  if (index < 0 || index > 1) return;
  imgFoto[index].SetPicture("");
  imgFoto[index].SetTag(kRemove);
  lblFoto_Dimensao[index].SetCaption("Dimensões: 0 x 0");
}

void frmProduct_New::cmdFoto_Abrir_Click(int index) {
  if (index < 0 || index > 1) return;
  ui::FileDialogRequest request;
  request.title = "Procurar foto ou imagem de produto...";
  request.filter = "Arquivos de Imagens (JPEG ou BITMAP)|*.bmp;*.jpg;*.jpeg";
  request.initial_dir = mod_API::program_path().parent_path().string();
  const std::optional<std::string> path = ui::host().file_dialog(request);
  if (!path || path->empty()) {
    cmdFoto_Novo_Click(index);
    return;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) return;
  // A file that is not a BMP or JPEG picture is refused before anything changes, so the save
  // never stores it.
  const std::optional<pictures::PictureSize> size = pictures::read_picture_size(*path);
  if (!size || size->format == pictures::PictureFormat::Png) {
    ui::MsgBox(
        "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do "
        "tipo BMP ou JPG.",
        ui::vbExclamation, kTitle);
    return;
  }
  imgFoto[index].SetPicture(*path);
  imgFoto[index].SetTag(*path);
  lblFoto_Dimensao[index].SetCaption(size_caption(*size));
}

void frmProduct_New::cmdCapturar_Webcam_Click(int index) {
  if (index < 0 || index > 1) return;
  Marn_Generic::BusyWork busy("Capturando, aguarde...");
  Cls_Interop interop;
  std::string msg_id;
  std::string error;
  const bool ok =
      interop.Send_Message(Cls_Interop::kModuloConector, interop_subjects::CAPTURAR_WEBCAM, msg_id,
                           "", index == 0 ? "1" : "2", error, Session().BranchCode, true);
  if (ok) {
    const std::string path = vb::Trim(interop.Get_Simple_Response(msg_id));
    busy.end();
    // A returned file that is no picture is not taken: the save would store it.
    const std::optional<pictures::PictureSize> size =
        path.empty() ? std::nullopt : pictures::read_picture_size(path);
    if (!size) {
      ui::MsgBox(
          "Falha de Comunicação\nO Módulo VoqConector respondeu à mensagem enviada, porém não "
          "conseguiu capturar a imagem!",
          ui::vbCritical, kTitle);
      return;
    }
    imgFoto[index].SetPicture(path);
    imgFoto[index].SetTag(path);
    lblFoto_Dimensao[index].SetCaption(size_caption(*size));
    return;
  }
  busy.end();
  if (!vb::Trim(error).empty()) {
    frmMemo memo;
    memo.Load();
    memo.SetCaption("O Módulo VoqConector retornou o erro abaixo:");
    memo.txtMemo.SetText(error);
    memo.txtMemo.SetLocked(true);
    memo.txtMemo.SetBackColor(memo.BackColor());
    memo.cmdSave.SetVisible(false);
    memo.ShowModal();
    memo.Unload();
    return;
  }
  ui::MsgBox("Falha de Comunicação\nO Módulo VoqConector não respondeu à mensagem enviada!",
             ui::vbCritical, kTitle);
}

void frmProduct_New::chkFoto_Redimensionar_Click(int index) {
  if (index < 0 || index > 1) return;
  imgFoto[index].SetStretch(chkFoto_Redimensionar[index].Value() == ui::vbChecked);
}

void frmProduct_New::cmdAumentar_Click() {
  frmPreview_Foto preview;
  preview.Load();
  preview.VoqLoad(imgPicture.Picture());
  preview.ShowModal();
  preview.Unload();
}

void frmProduct_New::Save_Pictures(const std::string& product_key) {
  // Runs inside the save's transaction; the pending changes are cleared by the reload that
  // follows a committed save, so a failed save keeps them on the card.
  for (int i = 0; i < 2; ++i) {
    const std::string tag = imgFoto[i].Tag();
    if (tag.empty()) continue;
    if (tag == kRemove) {
      products::write_picture(conn(), product_key, i, std::nullopt);
      continue;
    }
    db::Value bytes;
    // A pending file that no longer exists is not stored.
    if (!Marn_Generic::FileToField(bytes, tag)) continue;
    products::write_picture(conn(), product_key, i, bytes.as_bytes());
  }
}

}  // namespace products
