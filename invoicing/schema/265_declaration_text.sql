-- The lines of the last import-declaration text file each workstation loaded, one row per
-- declared good; the item dialog's repository lists them and fills an item from the line picked.
-- A load replaces only its own workstation's lines, so two workstations never see each other's.
CREATE TABLE Importacao_NF_TXT (
  nfpm_pkey citext PRIMARY KEY DEFAULT NEWID(),
  nfpm_comp_name citext NOT NULL DEFAULT '',  -- the workstation that loaded the line
  nfpm_carga citext NOT NULL DEFAULT '',      -- the load the line came in
  nfpm_linha integer NOT NULL DEFAULT 0,      -- its line in the file (the header is line 1)
  nfpm_di citext,
  nfpm_data_di timestamp,
  nfpm_produto_descricao text,
  nfpm_adicao integer,
  nfpm_ncm citext,
  nfpm_fob numeric(19,4) DEFAULT 0,
  nfpm_frete numeric(19,4) DEFAULT 0,
  nfpm_seguro numeric(19,4) DEFAULT 0,
  nfpm_acrescimo numeric(19,4) DEFAULT 0,
  nfpm_deducao numeric(19,4) DEFAULT 0,
  nfpm_qtde numeric(19,6) DEFAULT 0,
  nfpm_cif_unitario numeric(19,6) DEFAULT 0,
  nfpm_cit_total numeric(19,4) DEFAULT 0,
  nfpm_ii_recolhido numeric(19,4) DEFAULT 0,
  nfpm_ii_perc numeric(19,4) DEFAULT 0,
  nfpm_ipi_valor_base numeric(19,4) DEFAULT 0,
  nfpm_ipi_perc numeric(19,4) DEFAULT 0,
  nfpm_ipi_recolhido numeric(19,4) DEFAULT 0,
  nfpm_icms_valor_base numeric(19,4) DEFAULT 0,
  nfpm_icms_valor_base_final numeric(19,4) DEFAULT 0,
  nfpm_icms_perc numeric(19,4) DEFAULT 0,
  nfpm_icms_valor numeric(19,4) DEFAULT 0,
  nfpm_pis_valor_base numeric(19,4) DEFAULT 0,
  nfpm_pis_perc numeric(19,4) DEFAULT 0,
  nfpm_pis_recolhido numeric(19,4) DEFAULT 0,
  nfpm_cofins_valor_base numeric(19,4) DEFAULT 0,
  nfpm_cofins_perc numeric(19,4) DEFAULT 0,
  nfpm_cofins_recolhido numeric(19,4) DEFAULT 0,
  nfpm_tx_siscomex numeric(19,4) DEFAULT 0,
  nfpm_ii_unitario numeric(19,6) DEFAULT 0
);
CREATE INDEX importacao_nf_txt_workstation ON Importacao_NF_TXT (nfpm_comp_name, nfpm_linha);
