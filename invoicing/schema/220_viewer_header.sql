-- The outgoing document viewer's header maintenance: the workstation and database on which the
-- lot repairs of the viewer are offered (both blank: nowhere).
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('NF_LOTES_ESTACAO_MANUTENCAO', 'S', '', 'Estação de manutenção que vê os ajustes de lotes da nota fiscal', 'VoqMarn'),
  ('NF_LOTES_BANCO_CLIENTE', 'S', '', 'Banco de dados em que os ajustes de lotes da nota fiscal aparecem', 'VoqMarn')
ON CONFLICT DO NOTHING;

-- Who may send NF-e events (cancellation, correction letter) and change a document's number
-- from the viewer.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name, 'frm_ConsultaNotaFiscal', descr
FROM (VALUES ('EVENTOS DE NF-E NA CONSULTA DE NOTA FISCAL',
              'Cancelar e emitir carta de correção de NF-e pela consulta de nota fiscal'),
             ('ALTERAR NÚMERO DA NOTA FISCAL',
              'Alterar o número de nota fiscal fora dos modelos eletrônicos')) AS directive (name, descr)
ON CONFLICT (fuse_pkey) DO NOTHING;

-- Who may change the customs value, commissions and notes of the items of a document the viewer
-- shows read-only (authorised or cancelled).
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name, 'frm_ConsultaNotaFiscal',
       'Alterar valor aduaneiro, comissões e observação dos itens de nota fiscal somente leitura'
FROM (VALUES ('EDITAR ITENS DE NOTA FISCAL FECHADA')) AS directive (name)
ON CONFLICT (fuse_pkey) DO NOTHING;
