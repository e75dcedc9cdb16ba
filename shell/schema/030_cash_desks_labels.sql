-- The workstations that may open and close a cash, each bound to the bank account that serves
-- as its cash account. The workstation name compares without case, as the computer names it
-- is matched against do.
CREATE TABLE CashDesk_Account_Specific (
  csac_pkey citext PRIMARY KEY DEFAULT NEWID(),
  csac_comp_name citext NOT NULL,
  csac_desc citext NOT NULL,
  csac_bacc_fkey citext NOT NULL
);
CREATE INDEX cashdesk_account_specific_comp_name ON CashDesk_Account_Specific (csac_comp_name);

-- The label templates: a report file of the report folder, its display name, remarks and the
-- one usage that says which documents it labels and how the labels are counted.
CREATE TABLE VOQ_Report_Etiquetas (
  retq_pkey citext PRIMARY KEY DEFAULT NEWID(),
  retq_nome_rpt citext NOT NULL,
  retq_desc_rpt citext NOT NULL,  -- up to 120 characters, as the form takes them
  retq_memo citext,               -- up to 120 characters
  retq_uso_livre boolean NOT NULL DEFAULT false,
  retq_uso_pv boolean NOT NULL DEFAULT false,
  retq_uso_pv_sint boolean NOT NULL DEFAULT false,
  retq_uso_pv_sint_lote boolean NOT NULL DEFAULT false,
  retq_uso_nf boolean NOT NULL DEFAULT false,
  retq_uso_nf_item_sintetico boolean NOT NULL DEFAULT false,
  retq_uso_nf_item_sintetico_lote boolean NOT NULL DEFAULT false,
  retq_uso_nf_volume boolean NOT NULL DEFAULT false,
  retq_uso_texto_livre boolean NOT NULL DEFAULT false,
  retq_uso_fiin boolean NOT NULL DEFAULT false,
  retq_uso_fiin_sintetico boolean NOT NULL DEFAULT false,
  retq_uso_fiin_sintetico_lote boolean NOT NULL DEFAULT false,
  retq_uso_op_fabr_sintetico_lote boolean NOT NULL DEFAULT false,
  retq_uso_op_fabr_sintetico boolean NOT NULL DEFAULT false,
  retq_uso_op_fabr_analitico boolean NOT NULL DEFAULT false,
  retq_uso_livre_lote boolean NOT NULL DEFAULT false  -- free printing by batch
);
