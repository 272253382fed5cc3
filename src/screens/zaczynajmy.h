#pragma once

// The topic menu: the topics of the content tree, each opening its list
// screen; returns on "0".
void zaczynajmy();
