// Timed screen effects, one step per compositor tick: a picture put in pixel by pixel in random
// order, mosaics that refine or coarsen, and palette fades.
#include <algorithm>
#include <cmath>

#include "qel/compositor/QelOffScreenBuffer.h"

// Each buffer runs one effect at a time: an unknown buffer or a running effect gives false and
// changes nothing. The starters set their parameters only after this succeeds, so a refused start
// leaves the running effect's state intact.
bool QelOffScreenBuffer::SetChildSpecialEffect(const QelGuider& buffer, SpecialEffect effect, long duration) {
    OffScrBuf* b = FindBuffer(buffer);
    if (!b || b->effect != SpecialEffect::None) return false;
    b->effect = effect;
    b->effectDuration = duration;
    b->effectElapsed = 0;
    b->effectLastCell = 0;
    ++runningEffects;
    return true;
}

// Ends the effect only once elapsed time exceeds the duration. With a duration of 1000 and a tick
// of 100, the steps begin at 0, 100 and so on to 1000, and the eleventh ends it. Pictures and
// pairs are left alone here; the step functions see the effect become None and release them.
void QelOffScreenBuffer::CheckSpecialEffectTimeMargin(OffScrBuf* buffer) {
    if (buffer->effect == SpecialEffect::None || buffer->effectElapsed <= buffer->effectDuration) return;
    buffer->effect = SpecialEffect::None;
    buffer->effectDuration = 0;
    buffer->effectElapsed = 0;
    buffer->effectParam1 = 0;
    buffer->effectParam2 = 0;
    --runningEffects;
}

bool QelOffScreenBuffer::PutImageRandomly(const QelGuider& buffer, long duration, const QelGuider& sprite,
                                          bool masked) {
    OffScrBuf* b = FindBuffer(buffer);
    QelSprite* s = SpriteOf(sprite);
    if (!b || !s || !s->pic) return false;
    if (!SetChildSpecialEffect(buffer, SpecialEffect::RandomImage, duration)) return false;
    b->effectSprite = sprite;
    b->effectPic = s->source;
    b->randomSourceWidth = s->pic->GetWidth();
    b->randomSourceHeight = s->pic->GetHeight();
    b->randomTargetWidth = b->picture.pic.GetWidth();
    b->randomTargetHeight = b->picture.pic.GetHeight();
    Point<long>* pairs = nullptr;
    // The pairs are made for the sprite's position at this moment, so moving the sprite later does
    // not move the paste. The array passes to randomPairs, which frees it.
    unsigned long count = b->picture.pic.GenerateRandomPasteArray(&pairs, *s->pic, s->x, s->y, masked ? 1 : 0);
    b->randomPairs.reset(pairs);
    b->randomPairCount = pairs ? count : 0;
    // At least one step, so the division below is valid even when the duration is shorter than a
    // tick. For example, 1000 at a tick of 100 gives 10 steps; 2505 pairs then make 250 per step,
    // with 5 left over.
    long steps = std::max(1L, duration / static_cast<long>(std::max(1UL, timerClick)));
    b->effectParam1 = static_cast<long>(b->randomPairCount);
    b->effectParam2 = b->effectParam1 / steps;
    return true;
}

bool QelOffScreenBuffer::PutImageRandomly(long duration, const QelGuider& sprite, bool masked) {
    return PutImageRandomly(mainHandle, duration, sprite, masked);
}

// Pastes one batch of pairs, chosen from the elapsed time. If the source picture has gone or
// changed size, the effect still runs out its time but pastes nothing.
void QelOffScreenBuffer::StepRandomImage(OffScrBuf* buffer) {
    const long click = static_cast<long>(std::max(1UL, timerClick));
    const long total = buffer->effectParam1;
    const long perStep = buffer->effectParam2;
    // The pairs hold byte offsets: they are used only while both pictures still exist with the
    // sizes they were made for.
    PicRecord* record = LivePicture(buffer->effectPic);
    const QelPicBlock* source = record ? &record->pic : nullptr;
    if (source && (source->GetWidth() != buffer->randomSourceWidth || source->GetHeight() != buffer->randomSourceHeight ||
                   source->GetType() != buffer->picture.pic.GetType() ||
                   buffer->picture.pic.GetWidth() != buffer->randomTargetWidth ||
                   buffer->picture.pic.GetHeight() != buffer->randomTargetHeight))
        source = nullptr;
    // For this effect effectLastCell holds the number of pairs already pasted, not a cell size.
    long pasted = buffer->effectLastCell;
    // With fewer pairs than steps perStep is 0, so nothing is pasted until the closing step puts
    // in all of them.
    if (buffer->effectElapsed < buffer->effectDuration && source && perStep > 0) {
        // At elapsed 300, tick 100 and 250 pairs per step, the batch starts at pair 750. Both
        // limits keep the batch inside the array.
        long start = std::min(total, perStep * (buffer->effectElapsed / click));
        long count = std::min(perStep, total - start);
        buffer->picture.pic.RandomPaste(*source, buffer->randomPairs.get() + start, count);
        pasted = std::max(pasted, start + count);
    }
    buffer->effectElapsed += click;
    CheckSpecialEffectTimeMargin(buffer);
    if (buffer->effect == SpecialEffect::None) {
        // The pairs the even split left over go in with the last step, so the picture is complete.
        if (source && pasted < total) buffer->picture.pic.RandomPaste(*source, buffer->randomPairs.get() + pasted, total - pasted);
        buffer->randomPairs.reset();
        buffer->randomPairCount = 0;
        buffer->effectSprite.Reset();
        // Only the handle is dropped: the picture is the sprite's own source, unlike the mosaic's
        // snapshot, which is removed.
        buffer->effectPic.Reset();
        pasted = 0;
    }
    buffer->effectLastCell = pasted;
    // A child's new pixels must be carried into the main buffer. The main buffer was written
    // directly, which no sprite change records, so all of it is marked.
    if (buffer != MainBuf()) {
        UpdateChildToMain(HandleOf(buffer));
    } else {
        MarkAllChanged();
        MarkAllStale();
    }
}

bool QelOffScreenBuffer::StartMosaic(const QelGuider& buffer, SpecialEffect effect, long duration, long startCell,
                                     long finalCell) {
    OffScrBuf* b = FindBuffer(buffer);
    if (!b || !SetChildSpecialEffect(buffer, effect, duration)) return false;
    b->effectParam1 = startCell;
    b->effectParam2 = finalCell;
    // The snapshot is taken after the effect is accepted, so a refused start creates no picture.
    // Every step works from it, not from pixels an earlier step has already coarsened.
    b->effectPic = CreatePicFromChild(buffer, b->visibleRect);
    return true;
}

// The two sizes may come in either order: the larger becomes the start, so the picture refines.
bool QelOffScreenBuffer::MosiacIn(const QelGuider& buffer, long duration, long size1, long size2) {
    return StartMosaic(buffer, SpecialEffect::MosiacIn, duration, std::max(size1, size2), std::min(size1, size2));
}

bool QelOffScreenBuffer::MosiacIn(long duration, long size1, long size2) {
    return MosiacIn(mainHandle, duration, size1, size2);
}

bool QelOffScreenBuffer::MosiacOut(const QelGuider& buffer, long duration, long size1, long size2) {
    return StartMosaic(buffer, SpecialEffect::MosiacOut, duration, std::min(size1, size2), std::max(size1, size2));
}

bool QelOffScreenBuffer::MosiacOut(long duration, long size1, long size2) {
    return MosiacOut(mainHandle, duration, size1, size2);
}

void QelOffScreenBuffer::StepMosaic(OffScrBuf* buffer) {
    const long click = static_cast<long>(std::max(1UL, timerClick));
    // A duration of zero or less counts as complete, which gives the final cell at once and avoids
    // dividing by zero.
    double progress = buffer->effectDuration > 0
                          ? static_cast<double>(buffer->effectElapsed) / static_cast<double>(buffer->effectDuration)
                          : 1.0;
    // Linear between the two sizes, cut to a whole number: from 16 to 2 at progress 0.3 gives
    // 11.8, so 11.
    long cell = static_cast<long>(std::trunc(buffer->effectParam1 + (buffer->effectParam2 - buffer->effectParam1) * progress));
    if (cell < 1) cell = 1;
    buffer->effectElapsed += click;
    PicRecord* record = LivePicture(buffer->effectPic);
    QelPicBlock* snapshot = record ? &record->pic : nullptr;
    // Equal cells would draw the same blocks again. effectLastCell starts at 0 and cell is at
    // least 1, so the first step is never skipped.
    if (snapshot && cell != buffer->effectLastCell) {
        buffer->picture.pic.SetMosiac(*snapshot, cell, cell, buffer->visibleRect);
        buffer->effectLastCell = cell;
    }
    CheckSpecialEffectTimeMargin(buffer);
    if (buffer->effect == SpecialEffect::None) {
        // The effect created this snapshot, so it must remove it, or each mosaic would leave a
        // picture behind.
        if (record) RemovePic(buffer->effectPic);
        buffer->effectPic.Reset();
        buffer->effectLastCell = 0;
    }
    if (buffer != MainBuf()) {
        UpdateChildToMain(HandleOf(buffer));
    } else {
        MarkAllChanged();
        MarkAllStale();
    }
}

bool QelOffScreenBuffer::FadeIn(long duration) { return SetChildSpecialEffect(mainHandle, SpecialEffect::FadeIn, duration); }

bool QelOffScreenBuffer::FadeOut(long duration) { return SetChildSpecialEffect(mainHandle, SpecialEffect::FadeOut, duration); }

// Fades by applying a scaled palette, leaving the buffer's pixels alone. Returns true only for the
// main buffer; for another buffer just the time advances.
bool QelOffScreenBuffer::StepFade(OffScrBuf* buffer, bool in) {
    const long click = static_cast<long>(std::max(1UL, timerClick));
    bool applied = false;
    if (buffer == MainBuf()) {
        double progress = buffer->effectDuration > 0
                              ? static_cast<double>(buffer->effectElapsed) / static_cast<double>(buffer->effectDuration)
                              : 1.0;
        // Each step scales the stored palette, not the applied one, so rounding does not build up.
        // Entries outside 10 to 245 keep their stored values.
        std::array<stPaletteEntry, 256> entries = palette;
        auto scale = [&](unsigned char c) {
            // At progress 0.25 a component of 200 becomes 50 when fading in and 150 when fading
            // out.
            double v = in ? c * progress : c - c * progress;
            return static_cast<unsigned char>(std::clamp(std::trunc(v), 0.0, 255.0));
        };
        for (int i = 10; i <= 245; ++i) {
            entries[i] = {scale(palette[i].red), scale(palette[i].green), scale(palette[i].blue), 1};
        }
        SetPaletteActually(entries.data());
        applied = true;
    }
    buffer->effectElapsed += click;
    CheckSpecialEffectTimeMargin(buffer);
    return applied;
}

// Applies the stored colours at once, without starting an effect. Entries outside 10 to 245 become
// black here, whereas a fade keeps them.
bool QelOffScreenBuffer::TurnScreenOn() {
    std::array<stPaletteEntry, 256> entries{};
    for (int i = 0; i < 256; ++i) {
        bool kept = i >= 10 && i <= 245;
        entries[i] = kept ? stPaletteEntry{palette[i].red, palette[i].green, palette[i].blue, 1}
                          : stPaletteEntry{0, 0, 0, 4};
    }
    SetPaletteActually(entries.data());
    return true;
}

// Blacks out the applied palette without writing the stored one, from which TurnScreenOn takes the
// colours back.
bool QelOffScreenBuffer::TurnScreenOff() {
    std::array<stPaletteEntry, 256> entries{};
    for (int i = 0; i < 256; ++i) {
        bool kept = i >= 10 && i <= 245;
        entries[i] = stPaletteEntry{0, 0, 0, static_cast<unsigned char>(kept ? 1 : 4)};
    }
    SetPaletteActually(entries.data());
    return true;
}

bool QelOffScreenBuffer::OnTimer() {
    if (runningEffects == 0) return false;
    // Stepping may redraw and present; take the buffers first so a step cannot disturb the walk.
    std::vector<OffScrBuf*> running;
    for (const auto& b : buffers) {
        if (b->effect != SpecialEffect::None) running.push_back(b.get());
    }
    for (OffScrBuf* b : running) {
        switch (b->effect) {
        case SpecialEffect::RandomImage: StepRandomImage(b); break;
        case SpecialEffect::FlowColor: break;
        case SpecialEffect::FadeOut: StepFade(b, false); break;
        case SpecialEffect::FadeIn: StepFade(b, true); break;
        case SpecialEffect::MosiacOut:
        case SpecialEffect::MosiacIn: StepMosaic(b); break;
        default: break;
        }
    }
    // Also true on the tick that ends the last effect, since that step may still have changed the
    // frame.
    return true;
}
