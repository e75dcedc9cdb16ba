-- The registers that the menu sends to the suite's other program are kept there by record forms
-- of these names (tools/cadastros_sim): the rights on each menu item govern its form. A menu
-- item or a right that names a form already keeps it.
UPDATE VOQ_Menu_Schema SET msch_form_name_cadastro = f.form
  FROM (VALUES
    ('MNU_CADASTRO_CARGOS', 'frmAuxiliar_Cargos'),
    ('MNU_CADASTRO_DEPTOS', 'frmAuxiliar_Departamentos'),
    ('MNU_CADASTRO_F1', 'frmAuxiliar_Familia1'),
    ('MNU_CADASTRO_F2', 'frmAuxiliar_Familia2'),
    ('MNU_CADASTRO_F3', 'frmAuxiliar_Familia3'),
    ('MNU_CADASTRO_FABRICANTE', 'frmAuxiliar_Fabricantes'),
    ('MNU_CADASTRO_UNIDADES', 'frmAuxiliar_Unidades'),
    ('MNU_CADASTRO_TIPO_PRODUTO', 'frmAuxiliar_Tipos_Produto'),
    ('MNU_CADASTRO_REGIOES', 'frmAuxiliar_Regioes'),
    ('MNU_CADASTRO_RAMOS', 'frmAuxiliar_Ramos')
  ) AS f (item, form)
  WHERE msch_pkey = f.item AND COALESCE(msch_form_name_cadastro, '') = '';
UPDATE VOQ_Rights SET voqr_form_name_cadastro = m.msch_form_name_cadastro
  FROM VOQ_Menu_Schema m
  WHERE voqr_msch_fkey = m.msch_pkey AND m.msch_form_name_cadastro LIKE 'frmAuxiliar\_%'
    AND COALESCE(voqr_form_name_cadastro, '') = '';
