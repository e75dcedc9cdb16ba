-- Reference tables of the fiscal bookkeeping that the inbound document form lists: the fiscal
-- document models, the ISS taxation forms and places, the SPED consumption classes and
-- electricity codes, and the federal revenue codes of withholdings. The program only reads
-- them; the fiscal issues that maintain them complete their columns.

CREATE TABLE IF NOT EXISTS Fiscal_Models (
  fimo_pkey citext PRIMARY KEY,
  fimo_desc citext,
  fimo_sigla citext
);

-- The models of the fiscal bookkeeping tables an inbound document may have, and the system's
-- own "SV" for service documents. A database that already holds a model keeps its row.
INSERT INTO Fiscal_Models (fimo_pkey, fimo_desc, fimo_sigla) VALUES
  ('0', 'Sem Modelo', '-'),
  ('1', 'Nota Fiscal Modelo 1/1A', 'NF'),
  ('2D', 'Cupom Fiscal', 'ECF'),
  ('6', 'Conta de Energia Elétrica', 'NFEE'),
  ('7', 'Serviço de Transporte', 'NFST'),
  ('28', 'Conta de Gás Canalizado', 'NFGC'),
  ('29', 'Conta de Água Canalizada', 'NFAC'),
  ('55', 'Nota Fiscal Eletrônica', 'NF-e'),
  ('57', 'Conhecimento de Transporte', 'CT-e'),
  ('67', 'CT-e Outros Serviços', 'CT-e OS'),
  ('SV', 'Nota Fiscal de Serviço', 'NFS')
ON CONFLICT (fimo_pkey) DO NOTHING;

CREATE TABLE IF NOT EXISTS ISSQN_Forma_Tributacao (
  issft_id citext PRIMARY KEY,
  issft_descricao citext
);
CREATE TABLE IF NOT EXISTS ISSQN_Local (
  isslc_id citext PRIMARY KEY,
  isslc_descricao citext
);
CREATE TABLE IF NOT EXISTS SPED_Classe_Consumo_Energia_Eletrica (
  sccee_id citext PRIMARY KEY,
  sccee_nome citext
);
CREATE TABLE IF NOT EXISTS SPED_Classe_Consumo_Gas (
  sccgs_id citext PRIMARY KEY,
  sccgs_nome citext
);
CREATE TABLE IF NOT EXISTS SPED_Classe_Consumo_Agua (
  sccag_id citext PRIMARY KEY,
  sccag_nome citext
);
CREATE TABLE IF NOT EXISTS SPED_Codigo_Tipo_Ligacao_Eletrica (
  sctpl_id citext PRIMARY KEY,
  sctpl_nome citext
);
CREATE TABLE IF NOT EXISTS SPED_Codigo_Grupo_Tensao (
  scgrt_id citext PRIMARY KEY,
  scgrt_nome citext
);
CREATE TABLE IF NOT EXISTS Codigos_de_Receita_Darf_DJE (
  cdrcd_id citext PRIMARY KEY,
  cdrcd_descricao citext
);
CREATE TABLE IF NOT EXISTS Codigos_de_Receita_Contribuicoes_Previdenciarias (
  cdrcp_id citext PRIMARY KEY,
  cdrcp_descricao citext
);

-- The customer's name as the outgoing document was issued to it, which the freight
-- references of inbound documents show.
ALTER TABLE Fiscal_Document_Out ADD COLUMN IF NOT EXISTS fiou_cust_desc citext;
