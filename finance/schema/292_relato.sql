-- The credit-bureau files: each send keeps the file's bytes, and each item the settlement it
-- reported and the customer it belongs to. The branch and the earliest date of the titles the
-- Relato selection lists are settings.
ALTER TABLE Serasa_File_Send
  ADD COLUMN IF NOT EXISTS sefs_file bytea;
ALTER TABLE Serasa_File_Send_Itens
  ADD COLUMN IF NOT EXISTS sfit_remo_fkey citext,
  ADD COLUMN IF NOT EXISTS sfit_cust_fkey citext;

INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('RELATO_SERASA_FILIAL', 'S', '001', 'FILIAL DOS TÍTULOS ENVIADOS NO RELATO SERASA', 'VoqMarn'),
  ('RELATO_SERASA_DATA_INICIO', 'S', '2016-11-01',
   'DATA A PARTIR DA QUAL OS TÍTULOS ENTRAM NO RELATO SERASA', 'VoqMarn')
ON CONFLICT DO NOTHING;

-- The directive that keeps its users from generating the Relato file (it logs the send and
-- marks the customers reported).
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name,
       'frmRelato_Serasa_File', name
FROM (VALUES ('BLOQUEAR ENVIO RELATO SERASA')) AS directive (name)
ON CONFLICT (fuse_pkey) DO UPDATE SET fuse_form_name = EXCLUDED.fuse_form_name;
