/*
 * Edits one technical note of a product: title, description, an optional customer, one image and
 * one attachment. The setters fill the form and decide which buttons work, from the save
 * permission, the presence of a file and whether the note already has a key in prte_pkey_. Newly
 * chosen files are held only as a path and a title until cmdSalvar_Click hands everything to
 * Save_Techinical. Stored files are fetched from the database by that key, to show the image or to
 * save a copy to disk.
 */
#include "products/screens/records/frmProduct_Techinical.h"

#include <filesystem>

#include "core/interop/mod_api.h"
#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/dialogs/frmPreview.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "products/records/Cls_Product_Techinical.h"
#include "products/store/technical_note_store.h"

namespace products {

namespace {

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
void inform(const std::string& text) { ui::MsgBox(text, ui::vbInformation, core::kAppTitle); }

// A stored file name as a safe name of one file: no folders, nothing that leaves the folder.
std::string safe_name(const std::string& name) {
  // filename() drops the folders, then separators, colons and control characters become
  // underscores: pasta/foto:1.jpg gives foto_1.jpg. The cast to unsigned char keeps accented
  // bytes, which may be negative as char, from being taken for control characters.
  std::string out;
  for (char c : std::filesystem::path(name).filename().string())
    out += (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) ? '_' : c;
  if (out.empty() || out == "." || out == "..") out = "imagem";
  return out;
}

// A cancelled dialog and an empty path both come back as nullopt, so callers need a single test.
std::optional<std::string> choose(bool save, const std::string& title, const std::string& filter,
                                  const std::string& file_name = {}) {
  ui::FileDialogRequest request;
  request.save = save;
  request.title = title;
  request.filter = filter;
  request.file_name = file_name;
  std::optional<std::string> path = ui::host().file_dialog(request);
  if (!path || path->empty()) return std::nullopt;
  return path;
}

}  // namespace

frmProduct_Techinical::frmProduct_Techinical() : ui::Form("frmProduct_Techinical") {
  SetCaption("Anexos do Produto");
  Label1.SetFontBold(true);
  txtTitulo.SetBackColor(ui::RGB(255, 255, 192));
  txtTitulo.SetMaxLength(100);
  txtDescricaoTecnica.SetMultiLine(true);
  perCustomer.SetCodeWidth(6);
  perCustomer.SetZeroFill(true);
  // The check box has a meaning only with a customer: perCustomer_Search enables it when one is
  // found, and Reset clears and disables it.
  chkShow_Vivi.SetEnabled(false);
  ui::Placement(*this)
      .wide(Label1)
      .field("Produto", panProduto)
      .field("Título", txtTitulo)
      .field("Descrição", txtDescricaoTecnica)
      .field("Cliente", perCustomer)
      .field(chkShow_Vivi)
      .field("Imagem", imgImagemTecnica)
      .row()
      .field(panImagem)
      .field(cmdImagemProcurar)
      .field(cmdImagemExcluir)
      .field(cmdImagemAmpliar)
      .field(cmdImagemSalvar)
      .row()
      .field("Anexo", panAnexo)
      .field(cmdAnexoProcurar)
      .field(cmdAnexoExcluir)
      .field(cmdAnexoSalvar)
      .done()
      .buttons({cmdSalvar, cmdSair});
  cmdAnexoProcurar.Click = [this] { cmdAnexoProcurar_Click(); };
  cmdImagemProcurar.Click = [this] { cmdImagemProcurar_Click(); };
  cmdAnexoExcluir.Click = [this] { cmdAnexoExcluir_Click(); };
  cmdImagemExcluir.Click = [this] { cmdImagemExcluir_Click(); };
  cmdAnexoSalvar.Click = [this] { cmdAnexoSalvar_Click(); };
  cmdImagemSalvar.Click = [this] { cmdImagemSalvar_Click(); };
  cmdImagemAmpliar.Click = [this] { cmdImagemAmpliar_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  perCustomer.Search = [this](std::string& k, bool& f, int m) { perCustomer_Search(k, f, m); };
  perCustomer.Reset = [this] {
    chkShow_Vivi.SetValue(0);
    chkShow_Vivi.SetEnabled(false);
  };
}

// Clears the picture, so set_Imagem has to be called after the form is loaded or its picture would
// be lost.
void frmProduct_Techinical::Form_Load() {
  saved_ = false;
  imgImagemTecnica.SetPicture("");
}

void frmProduct_Techinical::Form_Unload(int& /*Cancel*/) {
  std::error_code ec;
  // The temporary copy belongs to this form. A failed removal is ignored through the error_code,
  // so closing still goes on.
  if (!shown_copy_.empty()) std::filesystem::remove(shown_copy_, ec);
  shown_copy_.clear();
}

// Sets these buttons without looking at whether a file is present. It belongs before set_Anexo and
// set_Imagem, which then narrow the state; called after them, it would overwrite what they
// decided.
void frmProduct_Techinical::set_PermitSave(bool permit) {
  permit_save_ = permit;
  for (ui::CommandButton* b :
       {&cmdAnexoExcluir, &cmdAnexoProcurar, &cmdAnexoSalvar, &cmdImagemAmpliar, &cmdImagemExcluir,
        &cmdImagemProcurar, &cmdImagemSalvar, &cmdSalvar})
    b->SetEnabled(permit);
}

void frmProduct_Techinical::set_Prod_Pkey(const std::string& key) {
  prod_pkey_ = key;
  panProduto.SetCaption(technical::product_caption(Session().Connection(), key));
}

void frmProduct_Techinical::set_Anexo(const std::string& name) {
  panAnexo.SetCaption(name);
  const bool has = !name.empty();
  // There is room for one attachment, so the current one must be removed before another can be
  // chosen.
  cmdAnexoExcluir.SetEnabled(has && permit_save_);
  cmdAnexoProcurar.SetEnabled(!has && permit_save_);
  // Saving to disk reads the stored file, so it needs a saved note but not the save permission. A
  // file just chosen for a new note can be removed, yet not saved to disk.
  cmdAnexoSalvar.SetEnabled(has && !vb::Trim(prte_pkey_).empty());
}

void frmProduct_Techinical::image_buttons(bool has) {
  // Enlarging works from the picture on screen, so it needs neither a saved note nor the save
  // permission.
  cmdImagemAmpliar.SetEnabled(has);
  cmdImagemExcluir.SetEnabled(has && permit_save_);
  cmdImagemProcurar.SetEnabled(!has && permit_save_);
  cmdImagemSalvar.SetEnabled(has && !vb::Trim(prte_pkey_).empty());
}

// Meant for the name of a stored image, as it fetches the picture from the database. A file just
// picked from disk takes another route in cmdImagemProcurar_Click.
void frmProduct_Techinical::set_Imagem(const std::string& name) {
  panImagem.SetCaption(name);
  image_buttons(!name.empty());
  if (name.empty()) {
    imgImagemTecnica.SetPicture("");
    return;
  }
  show_stored_picture(name);
}

// The stored picture goes to a temporary file of this workstation (its name is part of the
// file's), is shown and removed when the form closes; one that cannot be fetched leaves the
// picture as it was.
void frmProduct_Techinical::show_stored_picture(const std::string& name) {
  // A note without a key has nothing stored to fetch.
  if (vb::Trim(prte_pkey_).empty()) return;
  const std::string path =
      mod_API::GetPrivateTempFolder() + safe_name(Session().Computer + "_" + name);
  if (!technical::write_stored_file(Session().Connection(), prte_pkey_, true, path)) return;
  // The old copy goes only after the new one has been written. If both have the same path, the
  // file was just overwritten and must not be deleted.
  if (!shown_copy_.empty() && shown_copy_ != path) {
    std::error_code ec;
    std::filesystem::remove(shown_copy_, ec);
  }
  shown_copy_ = path;
  imgImagemTecnica.SetPicture(path);
}

void frmProduct_Techinical::perCustomer_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    if (search.Customer.ShowSearch(false) && !vb::Trim(search.Customer.CustomerKey()).empty()) {
      const std::string chosen = vb::Trim(search.Customer.CustomerKey());
      const auto c = technical::find_customer(conn, chosen);
      // The customer key is the company code followed by the customer code. Dropping two
      // characters turns 01000042 into 000042, which relies on a company code of two characters.
      perCustomer.SetCode(chosen.size() > 2 ? chosen.substr(2) : "");
      perCustomer.SetDescription(c ? c->second : "");
      key = chosen;
      found = c && !c->second.empty();
    }
  } else if (mode == ui::kLookupCode) {
    // The typed code is filled to the width of the field, so 42 becomes 000042, and the company
    // code is put in front to form the key.
    const std::string code = Voq_Proc::ZeroFill(perCustomer.Code(), perCustomer.CodeWidth());
    perCustomer.SetCode(code);
    const auto c = technical::find_customer(conn, Session().CompanyCode + code);
    perCustomer.SetDescription(c ? c->second : "");
    key = c ? c->first : "";
    found = c && !c->second.empty();
  } else {
    return;
  }
  // Without a customer the mark is also cleared, so a save cannot carry it over from a customer
  // chosen earlier.
  chkShow_Vivi.SetEnabled(found);
  if (!found) chkShow_Vivi.SetValue(0);
}

void frmProduct_Techinical::cmdAnexoProcurar_Click() {
  const auto path = choose(false, "Anexar arquivo...", "Todos os Arquivos|*.*");
  if (!path) return;
  anexo_path_ = *path;
  anexo_title_ = std::filesystem::path(*path).filename().string();
  set_Anexo(anexo_title_);
}

void frmProduct_Techinical::cmdImagemProcurar_Click() {
  const auto path =
      choose(false, "Anexar arquivo...", "Arquivos de Imagem|*.jpg;*.JPG;*.gif;*.GIF;*.bmp;*.BMP");
  if (!path) return;
  // Checked before anything is changed, so an invalid file leaves the current image and its title
  // in place.
  if (!pictures::read_picture_size(*path)) return warn("A imagem selecionada não é válida!");
  imgImagemTecnica.SetPicture(*path);
  imagem_path_ = *path;
  imagem_title_ = std::filesystem::path(*path).filename().string();
  // Caption and buttons are set directly because set_Imagem would look for a stored picture of
  // this name and could replace the one just chosen.
  panImagem.SetCaption(imagem_title_);
  image_buttons(true);
}

void frmProduct_Techinical::cmdAnexoExcluir_Click() {
  anexo_path_.clear();
  anexo_title_.clear();
  set_Anexo("");
}

// Path and title are cleared together, so the save receives neither; nothing is deleted from the
// database until then.
void frmProduct_Techinical::cmdImagemExcluir_Click() {
  imagem_path_.clear();
  imagem_title_.clear();
  set_Imagem("");
}

// Writes the stored file, not the one chosen on screen. The flag selects the image or the
// attachment, and the matching title is offered as the file name.
void frmProduct_Techinical::save_to_disk(bool image) {
  const auto path =
      choose(true, "Salvar como...", "Todos os Arquivos|*.*", image ? imagem_title_ : anexo_title_);
  if (!path) return;
  if (technical::write_stored_file(Session().Connection(), prte_pkey_, image, *path))
    inform(image ? "Imagem salva com sucesso." : "Anexo salvo com sucesso.");
  else
    warn("Falha ao tentar recuperar anexo.");
}

void frmProduct_Techinical::cmdAnexoSalvar_Click() { save_to_disk(false); }
void frmProduct_Techinical::cmdImagemSalvar_Click() { save_to_disk(true); }

void frmProduct_Techinical::cmdImagemAmpliar_Click() {
  // The picture box holds a path, either the temporary copy or the file just chosen, so the
  // preview treats both alike.
  if (imgImagemTecnica.Picture().empty()) return;
  frmPreview& preview = Forms().renew<frmPreview>();
  preview.Load();
  preview.Imagem(imgImagemTecnica.Picture());
  preview.PrintImage(100, false);
  preview.ShowModal();
  Forms().unload<frmPreview>();
}

void frmProduct_Techinical::cmdSalvar_Click() {
  // Repeats the permission check, so a direct call is refused too, not only a click on the
  // disabled button.
  if (!permit_save_) return;
  if (vb::Trim(txtTitulo.Text()).empty())
    return warn("É obrigatória a especificação de um título.");
  Cls_Product_Techinical notes;
  // Works on a copy of the key that is taken over only on success, so a failed save leaves the
  // note's identity unchanged and the form open for another try.
  std::string key = prte_pkey_;
  if (!notes.Save_Techinical(prod_pkey_, vb::Trim(txtTitulo.Text()),
                             vb::Trim(txtDescricaoTecnica.Text()), anexo_path_, imagem_path_,
                             anexo_title_, imagem_title_, key, perCustomer.Key(),
                             chkShow_Vivi.Value() == 1))
    return warn("Ocorreram erros durante tentativa de salvar os dados técnicos.");
  prte_pkey_ = key;
  // Set only after a successful save; Form_Load resets it, so a refused or failed attempt leaves
  // it false.
  saved_ = true;
  Unload();
}

}  // namespace products
