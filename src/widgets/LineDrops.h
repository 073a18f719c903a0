#pragma once
// Text dragged from elsewhere onto a line edit: the drag is told what the box
// really takes. A box that takes none of it (a number box given letters, a full
// box) refuses the drag at its moves and at its drop, so the source keeps its
// text; a box that takes only part of a moved text answers with a copy, so the
// source does not delete the part that was left out.

// Every line edit of the program answers drags so; done once.
void AnswerLineEditDropsAsTaken();
