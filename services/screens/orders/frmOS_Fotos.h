// frmOS_Fotos, "Fotos e Imagens": the photos of one service order, listed by date; a photo is
// added from the picture dialog or every picture of a folder is imported, the selected one is
// shown (fitted to the frame or at its own size) and written back to a file unchanged.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/report_control.h"

namespace services {

// Writes the photo of the order to the file the user names in the save dialog, its
// description proposed as the name; the bytes go out as they were stored.
void save_photo_as(const std::string& oser_pkey, long id);

class frmOS_Fotos : public ui::Form {
 public:
  frmOS_Fotos();

  void VoqLoad(const std::string& oser_pkey);
  void cmdFoto_Novo_Click();
  void cmdFoto_Novo_Varias_Click();
  void cmdSalvar_Foto_Click();
  void rptFotos_SelectionChanged();
  // The temporary file the shown picture is drawn from; none when no picture is shown.
  const std::optional<std::filesystem::path>& shown_file() const { return shown_file_; }

  ui::ReportControl rptFotos{this, "rptFotos"};
  ui::Panel panImage{this, "panImage"};
  ui::Image imgFoto{this, "imgFoto"};
  ui::CheckBox chkFoto_Redimensionar{this, "chkFoto_Redimensionar",
                                     "Redimensionar para caber na tela"};
  ui::CommandButton cmdFoto_Novo{this, "cmdFoto_Novo", "Novo"};
  ui::CommandButton cmdFoto_Novo_Varias{this, "cmdFoto_Novo_Varias", "&Adicionar Várias"};
  ui::CommandButton cmdSalvar_Foto{this, "cmdSalvar_Foto", "&Salvar Como"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  long selected_photo();
  void drop_shown_file();
  std::string oser_pkey_;
  std::optional<std::filesystem::path> shown_file_;
};

}  // namespace services
