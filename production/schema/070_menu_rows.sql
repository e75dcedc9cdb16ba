-- The production menu's list of a product's active reservations; the managers of a database
-- that receives the row get its right, as the menu seed grants every right of its rows.
WITH added AS (
  INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_classificacao, msch_id_aleatorio, msch_menu_name,
    msch_call_by_name, msch_description, msch_start_group_before, msch_form_name_cadastro)
  SELECT 'MNU_PRODUCAO_EMPENHOS', '000800060', 1481, 'Empenhos Ativos', 'CALL_Producao_Empenhos',
         'Empenhos Ativos de um Produto', true, 'frmEmpenhos'
   WHERE EXISTS (SELECT 1 FROM VOQ_Menu_Schema WHERE msch_pkey = 'MNU_PRODUCAO_OP')
     AND NOT EXISTS (SELECT 1 FROM VOQ_Menu_Schema WHERE msch_pkey = 'MNU_PRODUCAO_EMPENHOS')
  RETURNING msch_pkey, msch_form_name_cadastro
)
INSERT INTO VOQ_Rights (voqr_pkey, voqr_cuse_fkey, voqr_modulo, voqr_msch_fkey, voqr_tag,
  voqr_form_name_cadastro)
SELECT NEWID(), cuse_pkey, 'VoqMarn', msch_pkey, 'HIEDP', msch_form_name_cadastro
  FROM added CROSS JOIN VOQ_User WHERE cuse_leve = 99;
