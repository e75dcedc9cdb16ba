-- The statuses' rules and the transitions allowed between them.
ALTER TABLE OS_Status
  ADD COLUMN IF NOT EXISTS osst_code citext,
  ADD COLUMN IF NOT EXISTS osst_preenche_data_retirada smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osst_default smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osst_remessa_osti_fkey citext,
  ADD COLUMN IF NOT EXISTS osst_remessa_osst_fkey citext,
  ADD COLUMN IF NOT EXISTS osst_remessa_moty_fkey citext,
  ADD COLUMN IF NOT EXISTS osst_cgrp_fkey citext,
  ADD COLUMN IF NOT EXISTS osst_mensagem_sms citext,
  ADD COLUMN IF NOT EXISTS osst_exige_recebimento smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osst_saida_prod_objeto smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osst_entrada_prod_objeto smallint DEFAULT 0;

CREATE TABLE OS_Status_Destino (
  ostd_pkey citext PRIMARY KEY DEFAULT NEWID(),
  ostd_origem_osst_pkey citext,
  ostd_destino_osst_pkey citext
);
CREATE INDEX os_status_destino_origin ON OS_Status_Destino (ostd_origem_osst_pkey);

INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name, 'frmOS_Maintenance', name
FROM (VALUES ('SOVRENA: ALTERAR STATUS OS ZERADA CONTAS PAGAR')) AS directive (name)
ON CONFLICT (fuse_pkey) DO UPDATE SET fuse_form_name = EXCLUDED.fuse_form_name;
