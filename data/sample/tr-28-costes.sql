-- Own costs of the sample training action (entity G00654321/000, file 51, action 1):
-- one teacher of the entity's own staff with a work report and the certificate as
-- its screen fills it (the authorised person of tr-00), one classroom and one
-- computer with the amortisation the screen imputes for the action's 100 hours:
-- 100 x 3.000 (the annual amortisation capped by the tables' maximum) x 50 /
-- (200 x 1600) for the classroom, 100 x 300 / 1600 for the computer.
INSERT INTO TBBS82PE (PE82NIF, PE82DISC, PE82NEXP, PE82IDAC, PE82IDPE, PE82DNIG, PE82LETG,
  PE82NOM, PE82APE1, PE82APE2, PE82TACT, PE82NDOC, PE82SBAN, PE82SSPO, PE82SSIM, PE82CBTO,
  PE82HTRA, PE82PHOR, PE82HIMP, PE82COIM, PE82TITU, PE82ENTI, PE82HPAF, PE82HIAF, PE82HPPA,
  PE82MHDA, PE82NALT, PE82DHAT, PE82HTG, PE82THDG, PE82THDF, PE82CENE, PE82CECE, PE82CENIF,
  PE82CECU, PE82CENA, PE82CEDNI, PE82CELE, PE82CECA, PE82CEIM, PE82OK)
VALUES ('G00654321', '000', 51, 1, 1, '12345678', 'Z', 'ANE', 'ETXEBERRIA', 'ORUE', '01', '1',
  20000, 0.3, 6000, 26000, 1600, 16.25, 22, 357.5, '01', 'Entidad de ejemplo', 10, 0, 2.5,
  1.5, 12, 18, 4, 12.5, 22, '5/12/GV/2003/51', 'Asociación Muestra de Formación', 'GG00654321',
  'Curso de soldadura', 'MIREN ORUE', '87654321', 'X', 'persona autorizada', 357.5, -1);

INSERT INTO TBBS82LO (LO82NIF, LO82DISC, LO82NEXP, LO82IDAC, LO82IDLO, LO82NDOC, LO82DESC,
  LO82FADQ, LO82VAMO, LO82AACU, LO82ASCO, LO82AAMT, LO82SUTO, LO82SUSO, LO82AMIM, LO82OK)
VALUES ('G00654321', '000', 51, 1, 1, 'L1', 'Aula de formación', '2001-09-01', 100000, 30000,
  5000, 3000, 200, 50, 46.88, -1);

INSERT INTO TBBS82EQ (EQ82NIF, EQ82DISC, EQ82NEXP, EQ82IDAC, EQ82IDEQ, EQ82NDOC, EQ82DESC,
  EQ82FADQ, EQ82VAMO, EQ82AACU, EQ82ASCO, EQ82AAMT, EQ82AMIM, EQ82OK)
VALUES ('G00654321', '000', 51, 1, 1, 'E1', 'Ordenador del aula', '2004-01-15', 1200, 300,
  300, 300, 18.75, -1);
