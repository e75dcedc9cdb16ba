// The product card's opening, loading, saving, new product, modes and command buttons.
#include "products/form/frmProduct_New.h"

namespace products {

void frmProduct_New::Form_Load() {}

void frmProduct_New::Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {}

void frmProduct_New::Configurar_Grades_Formacao() {}

bool frmProduct_New::VoqLoad(const std::string& /*key*/) { return false; }

bool frmProduct_New::VoqSave() { return false; }

void frmProduct_New::Clear_Fields() {}

void frmProduct_New::VoqNew() {}

void frmProduct_New::VoqEdit() {}

void frmProduct_New::VoqView() {}

void frmProduct_New::VoqDuplicate() {}

bool frmProduct_New::VoqDelete() { return false; }

// Only records the mode. It does not call LockFields, so a caller that changes the mode has to see
// to the fields separately.
void frmProduct_New::SetEditMode(int mode) { iFormMode = mode; }

void frmProduct_New::LockFields(bool /*locked*/) {}

void frmProduct_New::optCodigo_Manual_Click() {}

// This button and the ones below hold no logic of their own: they call the same methods that other
// code can call directly.
void frmProduct_New::cmdNovo_Click() { VoqNew(); }

void frmProduct_New::cmdEditar_Click() { VoqEdit(); }

// The returned bool is not used here, so the click itself reports no outcome.
void frmProduct_New::cmdSalvar_Click() { VoqSave(); }

void frmProduct_New::cmdExcluir_Click() { VoqDelete(); }

void frmProduct_New::cmdDesfazer_Click() { VoqView(); }

void frmProduct_New::cmdDuplicar_Click() { VoqDuplicate(); }

void frmProduct_New::cmdSair_Click() { Unload(); }

}  // namespace products
