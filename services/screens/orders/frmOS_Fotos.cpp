#include "services/screens/orders/frmOS_Fotos.h"

#include <fstream>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "security/rights/record_rights.h"
#include "services/orders/os_document_store.h"
#include "services/orders/os_photo_files.h"
#include "services/orders/os_sql.h"

namespace services {

namespace ds = document_store;

namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frmOS_Fotos::frmOS_Fotos() : ui::Form("frmOS_Fotos") {
  SetCaption("Fotos e Imagens");
  ui::Placement(panImage).wide(imgFoto);
  ui::Placement(*this)
      .wide(rptFotos)
      .wide(panImage)
      .field(chkFoto_Redimensionar)
      .buttons({cmdFoto_Novo, cmdFoto_Novo_Varias, cmdSalvar_Foto, cmdCancelar});
  rptFotos.Columns().Add(0, "Emissão", 25).SetAlignment(ui::vbCenter);
  rptFotos.Columns().Column(0).SetHeaderAlignment(ui::vbCenter);
  rptFotos.Columns().Add(1, "Descrição", 75);
  rptFotos.Columns().Add(2, "osfot_id", 0).SetVisible(false);
  rptFotos.SetAllowEdit(false);
  chkFoto_Redimensionar.SetValue(ui::vbChecked);
  imgFoto.SetStretch(true);
  chkFoto_Redimensionar.Click = [this] {
    // Only the drawing changes: the stored picture is never resized.
    imgFoto.SetStretch(chkFoto_Redimensionar.Value() == ui::vbChecked);
  };
  rptFotos.SelectionChanged = [this] { rptFotos_SelectionChanged(); };
  cmdFoto_Novo.Click = [this] { cmdFoto_Novo_Click(); };
  cmdFoto_Novo_Varias.Click = [this] { cmdFoto_Novo_Varias_Click(); };
  cmdSalvar_Foto.Click = [this] { cmdSalvar_Foto_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
}

void frmOS_Fotos::Form_Load() {
  Voq_Proc::CenterForm(*this);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptFotos.SetWatermark(logo->Picture(), 20);
  }
}

void frmOS_Fotos::Form_Unload(int& /*Cancel*/) { drop_shown_file(); }

void frmOS_Fotos::drop_shown_file() {
  imgFoto.SetPicture("");
  if (!shown_file_) return;
  std::error_code ec;
  std::filesystem::remove(*shown_file_, ec);
  shown_file_.reset();
}

void frmOS_Fotos::VoqLoad(const std::string& oser_pkey) {
  oser_pkey_ = oser_pkey;
  rptFotos.Records().DeleteAll();
  try {
    for (const ds::SideRow& row : ds::photos(os_sql::conn(), oser_pkey_)) {
      ui::ReportRecord& r = rptFotos.Records().Add();
      const db::Value& date = row.cells.at(0);
      r.AddItem(date).SetCaption(date.is_null() ? std::string()
                                                : vb::Format(date, "dd/MM/yyyy HH:mm"));
      r.AddItem(row.cells.at(1));
      r.AddItem(row.cells.at(2));
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".VoqLoad()");
  }
  rptFotos.Populate();
}

long frmOS_Fotos::selected_photo() {
  if (rptFotos.SelectedRows().Count() == 0) return 0;
  ui::ReportRecord* rec = rptFotos.SelectedRows().Row(0).Record();
  if (rec == nullptr) return 0;
  const db::Value& id = rec->Item(2).Value();
  return id.is_null() || id.is_empty() ? 0 : vb::CLng(id);
}

void frmOS_Fotos::cmdFoto_Novo_Click() {
  if (oser_pkey_.empty()) return warn("Somente OS já salvas podem ter fotos capturadas.");
  // A photo changes the order: the right is asked here, whatever opened the form.
  if (!security::record_right_or_refuse("frmOS_Maintenance", security::RecordChange::Edit)) return;
  frmFoto dialog;
  dialog.ShowModal();
  const std::string path = dialog.imgFoto.Tag();
  if (dialog.Success() && !path.empty() && path != "EXCLUIR") {
    // A file that is missing, is no picture or is too big is not stored.
    if (const std::optional<db::Bytes> picture = photo_files::read_picture(path)) {
      try {
        ds::add_photo(os_sql::conn(), oser_pkey_, dialog.txtDescricao.Text(), *picture);
      } catch (const std::exception&) {
        Marn_Generic::HandleError(true, false, Name() + ".cmdFoto_Novo_Click()");
      }
    }
  }
  if (dialog.loaded()) dialog.Unload();
  VoqLoad(oser_pkey_);
}

void frmOS_Fotos::cmdFoto_Novo_Varias_Click() {
  if (oser_pkey_.empty()) return warn("Somente OS já salvas podem ter fotos capturadas.");
  // A photo changes the order: the right is asked here, whatever opened the form.
  if (!security::record_right_or_refuse("frmOS_Maintenance", security::RecordChange::Edit)) return;
  ui::FileDialogRequest request;
  request.folder = true;
  request.title = "Selecione a pasta contendo arquivos BMP ou JPG:";
  const std::optional<std::string> folder = ui::host().file_dialog(request);
  if (!folder || folder->empty()) return;
  if (ui::MsgBox("Confirma importação de todas as fotos JPG ou BMP existentes na pasta escolhida? "
                 "Arquivos inválidos ou inexistentes serão ignorados.",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  {
    Marn_Generic::BusyWork busy("Carregando fotos...");
    try {
      ds::import_photos(os_sql::conn(), oser_pkey_, photo_files::folder_picture_files(*folder));
    } catch (const std::exception&) {
      Marn_Generic::HandleError(true, false, Name() + ".cmdFoto_Novo_Varias_Click()");
    }
  }
  VoqLoad(oser_pkey_);
}

void frmOS_Fotos::rptFotos_SelectionChanged() {
  const long id = selected_photo();
  if (id == 0) return;
  drop_shown_file();
  const db::Bytes picture = ds::photo_picture(os_sql::conn(), oser_pkey_, id);
  const std::optional<std::filesystem::path> file =
      picture.empty() ? std::nullopt : photo_files::write_temporary(picture);
  if (!file) return warn("Não foi possível carregar a imagem.");
  if (!photo_files::is_picture(picture)) {
    std::error_code ec;
    std::filesystem::remove(*file, ec);
    ui::MsgBox(
        "Não foi possível carregar a imagem: \r\n\r\nO arquivo não contém uma imagem JPEG "
        "ou BMP válida.",
        ui::vbOKOnly, "");
    return;
  }
  // The picture is drawn from the file while it is shown; the file goes with the next
  // selection or when the window closes.
  shown_file_ = file;
  imgFoto.SetPicture(file->string());
}

void save_photo_as(const std::string& oser_pkey, long id) {
  ui::FileDialogRequest request;
  request.save = true;
  request.title = "Salvar foto ou imagem de produto...";
  request.filter = "Arquivos de Imagens (JPEG ou BITMAP)|*.jpg;*.bmp";
  request.file_name =
      photo_files::proposed_file_name(ds::photo_description(os_sql::conn(), oser_pkey, id));
  const std::optional<std::string> path = ui::host().file_dialog(request);
  if (!path || path->empty()) return;
  const db::Bytes picture = ds::photo_picture(os_sql::conn(), oser_pkey, id);
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(picture.data()),
            static_cast<std::streamsize>(picture.size()));
  out.close();
  if (picture.empty() || !out) return warn("Não foi possível carregar a imagem.");
  ui::MsgBox("Arquivo salvo com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

void frmOS_Fotos::cmdSalvar_Foto_Click() {
  if (const long id = selected_photo(); id != 0) save_photo_as(oser_pkey_, id);
}

}  // namespace services
