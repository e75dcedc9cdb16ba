-- The directive that lets a user change the list of NCMs the invoice console's summary by NCM
-- and CFOP leaves out, a setting every workstation shares; under the console's form and menu.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_menu,
                                   fuse_desc)
VALUES (upper(md5('VOQ_Function_Security:ALTERAR NCM IGNORADOS')::uuid::text),
        'ALTERAR NCM IGNORADOS', 'frmManutNF', 'mnuFaturamentoManutnf',
        'ALTERAR NCM IGNORADOS')
ON CONFLICT (fuse_pkey) DO NOTHING;
