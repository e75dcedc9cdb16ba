/*
 * Lets the user choose, clear and fit the two pictures of a product. edit_pictures copies the
 * caller's holders into a modal dialog and copies them back only after "&Salvar", so cancelling
 * leaves them as they were. Each slot keeps the picture on show and, in its Tag, the change still
 * to be saved; nothing is stored here. The slot functions are free functions, so another form with
 * its own image and label can use them too.
 */
#include "sales/screens/direct_sale/frm_DirectSell_Foto.h"

#include <filesystem>
#include <optional>
#include <string>

#include "core/interop/mod_api.h"
#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"

namespace sales::direct_sale {
namespace {

constexpr const char* kRemove = "EXCLUIR";

}  // namespace

frm_DirectSell_Foto::frm_DirectSell_Foto() : ui::Form("frm_DirectSell_Foto") {
  SetCaption(" Inserir Imagem");
  ui::Placement(*this)
      .row()
      .field(panImage[0])
      .field(panImage[1])
      .done()
      .buttons({cmdClose, cmdCancelar});
  for (int i = 0; i < 2; ++i) {
    ui::Placement(panImage[i])
        .wide(chkFoto_Redimensionar[i])
        .wide(imgFoto[i])
        .row()
        .field(cmdFoto_Abrir[i])
        .field(cmdFoto_Novo[i])
        .field(lblFoto_Dimensao[i])
        .done();
    // The index is captured by value: the handlers run long after the loop variable is gone.
    cmdFoto_Abrir[i].Click = [this, i] { cmdFoto_Abrir_Click(i); };
    cmdFoto_Novo[i].Click = [this, i] { cmdFoto_Novo_Click(i); };
    chkFoto_Redimensionar[i].Click = [this, i] { chkFoto_Redimensionar_Click(i); };
  }
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdCancelar.SetCancel(true);
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frm_DirectSell_Foto::Form_Load() { Voq_Proc::CenterForm(*this); }

void open_picture_slot(ui::Image& image, ui::Label& dimension, const PictureCopy& copy) {
  ui::FileDialogRequest request;
  request.title = "Procurar foto ou imagem de produto...";
  request.filter = "Arquivos de Imagens (JPEG ou BITMAP)|*.bmp;*.jpg;*.jpeg";
  request.initial_dir = mod_API::program_path().parent_path().string();
  const std::optional<std::string> chosen = ui::host().file_dialog(request);
  if (!chosen || chosen->empty()) return clear_picture_slot(image, dimension);
  std::error_code ec;
  // Something other than an existing regular file leaves the slot as it was, without a message;
  // the error_code form keeps a bad path from throwing.
  if (!std::filesystem::is_regular_file(*chosen, ec)) return;
  std::string failure;
  std::string path = *chosen;
  if (copy) {
    // An empty result falls back to the chosen file, so a failed copy alone refuses nothing. The
    // text in failure is shown only if that file then fails the check below as well.
    const std::string made = copy(*chosen, failure);
    if (!made.empty()) path = made;
  }
  // Only a BMP or JPEG picture is taken, so the save never stores anything else.
  const std::optional<pictures::PictureSize> size = pictures::read_picture_size(path);
  // PNG needs its own test because read_picture_size recognises it too, so a size alone does not
  // prove a BMP or JPEG.
  if (!size || size->format == pictures::PictureFormat::Png) {
    ui::MsgBox(
        "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do "
        "tipo BMP ou JPG." +
            (failure.empty() ? std::string() : "\r\n\r\n" + failure),
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  image.SetPicture(path);
  image.SetTag(path);
  dimension.SetCaption("Dimensões: " + std::to_string(size->width) + " x " +
                       std::to_string(size->height) + " Pixels");
}

void clear_picture_slot(ui::Image& image, ui::Label& dimension) {
  image.SetPicture("");
  image.SetTag(kRemove);
  dimension.SetCaption("Dimensões: 0 x 0");
}

void frm_DirectSell_Foto::cmdFoto_Abrir_Click(int index) {
  open_picture_slot(imgFoto[index], lblFoto_Dimensao[index]);
}

void frm_DirectSell_Foto::cmdFoto_Novo_Click(int index) {
  clear_picture_slot(imgFoto[index], lblFoto_Dimensao[index]);
}

void frm_DirectSell_Foto::chkFoto_Redimensionar_Click(int index) {
  imgFoto[index].SetStretch(chkFoto_Redimensionar[index].Value() == ui::vbChecked);
}

void frm_DirectSell_Foto::cmdClose_Click() {
  success_ = true;
  Hide();
}

void frm_DirectSell_Foto::cmdCancelar_Click() {
  success_ = false;
  Hide();
}

// Works on a local dialog that is loaded before its images are filled.
void edit_pictures(std::array<ui::Image, 2>& holders) {
  frm_DirectSell_Foto dialog;
  dialog.Load();
  for (int i = 0; i < 2; ++i) {
    dialog.imgFoto[i].SetPicture(holders[i].Picture());
    dialog.imgFoto[i].SetTag(holders[i].Tag());
  }
  dialog.ShowModal();
  if (dialog.Success()) {
    for (int i = 0; i < 2; ++i) {
      holders[i].SetPicture(dialog.imgFoto[i].Picture());
      holders[i].SetTag(dialog.imgFoto[i].Tag());
    }
  }
  // The dialog's own buttons only hide it, so it is normally still loaded here and is unloaded
  // after its pictures were read; the test covers a dialog already unloaded by other means.
  if (dialog.loaded()) dialog.Unload();
}

}  // namespace sales::direct_sale
