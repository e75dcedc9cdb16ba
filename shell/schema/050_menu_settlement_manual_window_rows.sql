-- Two commands added to the menu after its first seed: the settlement desk under Financeiro and
-- the free-standing manual document window under Faturamento. Each row is added where its key
-- is missing and its pop-up exists (a menu an installation rebuilt without that pop-up is left
-- as it is), with every right on it for the managers (level 99), as the seeded rows have.
WITH rows (pkey, cls, id, caption, command, description, group_before, form_name, parent) AS (
  VALUES
  ('MNU_FINANC_BAIXA', '000600015', 1491, 'Baixa Avançada de Títulos', 'CALL_Financ_Baixa',
   'Baixa Avançada de Títulos', false, 'frmFinance_Baixa', '0006'),
  ('MNU_FAT_INCLUSAO_MANUAL_AVULSA', '000500035', 1492,
   'Inclusão Manual de Notas Fiscais (Janela Avulsa)', 'CALL_Fat_Inclusao_Manual_Avulsa',
   'Inclusão Manual de Notas Fiscais (Janela Avulsa)', false, 'frmManual_Document_MDIFree', '0005')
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
