-- The margin analysis of a sales order under the sales reports, beside the invoicing reports,
-- added after the menu's first seed. Added where its key is missing and its pop-up exists,
-- with every right on it for the managers (level 99), as the seeded rows have.
WITH rows (pkey, cls, id, caption, command, description, group_before, form_name, parent) AS (
  VALUES
  ('MNU_RPT_RENTABILIDADE_DOCUMENTO', '00110003000045', 11501, 'Rentabilidade de Pedido de Venda',
   'CALL_Rpt_Rentabilidade_Documento', 'Análise da Rentabilidade de Documento de Venda', false,
   'frmDocument_Rentability', '001100030')
), seeded AS (
  INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_classificacao, msch_id_aleatorio, msch_menu_name,
    msch_call_by_name, msch_description, msch_start_group_before, msch_form_name_cadastro)
  SELECT pkey, cls, id, caption, command, description, group_before, form_name FROM rows
  WHERE NOT EXISTS (SELECT 1 FROM VOQ_Menu_Schema m WHERE m.msch_pkey = rows.pkey)
    AND NOT EXISTS (SELECT 1 FROM VOQ_Menu_Schema m WHERE m.msch_id_aleatorio = rows.id)
    AND EXISTS (SELECT 1 FROM VOQ_Menu_Schema m WHERE m.msch_classificacao = rows.parent)
  RETURNING msch_pkey, msch_form_name_cadastro
)
INSERT INTO VOQ_Rights (voqr_pkey, voqr_cuse_fkey, voqr_modulo, voqr_msch_fkey, voqr_tag,
  voqr_form_name_cadastro)
SELECT NEWID(), cuse_pkey, 'VoqMarn', msch_pkey, 'HIEDP', msch_form_name_cadastro
  FROM seeded CROSS JOIN VOQ_User WHERE cuse_leve = 99;
